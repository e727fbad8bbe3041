#pragma once

#include "import/discstreams.h"
#include "mediabridge/qffbdinfowrapper.h"
#include "mediabridge/sourcepath.h"
#include "model/zvbditem.h"

#include <QThread>

#include <atomic>

/// Reads one Blu-ray into a row for each playlist or each stream file. Ask for the result after the
/// thread has ended. After a cancel the rows read so far are delivered.
class ZvLoadBDThread : public QThread
{
    Q_OBJECT

public:
    /// Before start(). The mode is a ZvVideoModel::BDLoadMode.
    void setLoadParameters(const QString &volumeName, const QString &bdPath, int loadMode, ZvVideoModel *model,
                           const QModelIndex &profileIndex);

    bool isLoadSucceeded() const { return m_succeeded; }
    QString resultMessage() const;
    /// The disc could be read, but nothing on it could be used.
    bool isNewBDVersion() const { return m_newBDVersion; }

public slots:
    /// Also ends the reading of the disc's tables, which on a slow drive can take long.
    void userCanceled()
    {
        m_cancelled = true;
        m_bdReader.setUserCanceled(true);
    }

signals:
    /// The tree is on the model's thread and belongs to the receiver. After a failure it is null or empty.
    void LoadBDFinish(int nLoadMode, ZvBDItem *pBDItem, const QString &strBDPath);
    void BDParserInfo(const QString &text);

protected:
    void run() override;

private:
    struct PlaylistEntry
    {
        QString id;
        double duration;
        bool hasVideo;
        DiscStreams streams;
    };

    static bool isPlaylistLonger(const PlaylistEntry &first, const PlaylistEntry &second);

    void loadPlaylists(ZvBDItem &disc);
    QList<PlaylistEntry> collectPlaylists();
    void addPlaylistItem(ZvBDItem &disc, const PlaylistEntry &playlist);
    void loadStreamFiles(ZvBDItem &disc);
    void addStreamFileItem(ZvBDItem &disc, const QString &fileName);
    void addItem(ZvBDItem &disc, SourcePath::Scheme scheme, const QString &fileName, bool declaresVideo,
                 const DiscStreams &declared);
    void failIfEmpty(const ZvBDItem &disc, const QString &reason);
    void fail(const QString &reason, bool newBDVersion = false);

    QFFBDInfoWrapper m_bdReader;
    std::atomic<bool> m_cancelled = false;
    bool m_succeeded = false;
    QString m_resultText;
    bool m_newBDVersion = false;
    QString m_bdPath;
    QString m_displayName;
    ZvVideoModel *m_model = nullptr;
    int m_loadMode = 0;
    QModelIndex m_profileIndex;
};
