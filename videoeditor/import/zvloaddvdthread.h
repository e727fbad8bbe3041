#pragma once

#include "import/discstreams.h"
#include "import/dvdloadlog.h"
#include "model/zvdvditem.h"

#include <QThread>

#include <atomic>

class QFFDVDInfoWrapper;

/// Reads one DVD into a tree of titles and chapters. Ask for the result after the thread has ended.
/// A cancel is no failure: the titles read so far are delivered.
class ZvLoadDVDThread : public QThread
{
    Q_OBJECT

public:
    using QThread::QThread;

    /// Before start(). The root ends in a slash. Nobody else may use the reader during the load.
    void setLoadParameters(const QString &discRoot, int loadingMode, const QStringList &ifoFiles,
                           QFFDVDInfoWrapper *dvdReader, ZvVideoModel *model, const QModelIndex &profileIndex);

    bool isLoadSucceeded() const { return m_succeeded; }
    bool isDVDItemLoaded() const { return m_dvdItemLoaded; }
    QString resultMessage() const;

public slots:
    void userCanceled();

signals:
    /// At most once. The tree is on the model's thread and belongs to the receiver.
    void loadDVDItem(ZvDVDItem *pZvDVDItem, const QString &strDVDPath);
    void dvdParserInfo(const QString &text);

protected:
    void run() override;

private:
    void dvdParserMenu(int nCur, int nTotal);
    bool openDisc();
    std::unique_ptr<ZvDVDItem> createDiscItem() const;
    void loadTitleSet(int ifoIndex, ZvDVDItem &disc);
    void loadTitle(int title, ZvDVDItem &disc);
    void loadChapters(int title, ZvDVDTitleItem &titleItem, const QString &discName);
    DiscStreams declaredStreams(int title) const;
    QString sourcePath(int title, int chapter) const;
    void fail(const QString &reason);

    QString m_discRoot;
    QStringList m_ifoFiles;
    QFFDVDInfoWrapper *m_dvdReader = nullptr;
    ZvVideoModel *m_model = nullptr;
    std::atomic<bool> m_cancelled = false;
    int m_loadingMode = 1;
    QModelIndex m_profileIndex;
    bool m_succeeded = false;
    QString m_resultText;
    bool m_dvdItemLoaded = false;
    DvdLoadLog m_log;
    int m_loadedTitleSets = 0;
    int m_damagedTitleSets = 0; ///< Refused because their tables brought the disc's reader down.
};
