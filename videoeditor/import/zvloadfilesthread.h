#pragma once

#include "framework/result.h"
#include "import/probedsource.h"
#include "model/zvcueitem.h"
#include "model/zvvideoitem.h"

#include <QThread>

#include <atomic>

class ZvFileInputFilter;

/// Turns files, folders and CUE sheets into items. An item is moved to the model's thread before it
/// is reported, and belongs to the receiver from then on. A file that fails never stops the rest.
class ZvLoadFilesThread : public QThread
{
    Q_OBJECT

public:
    using QThread::QThread;

    /// Before start(). Without a filter every extension passes.
    void setLoadParameters(const QStringList &files, bool audioRequired, const QSize &thumbnailSize,
                           ZvFileInputFilter *filter, ZvVideoModel *model, const QList<QModelIndex> &profiles);
    /// From any thread. The file that is being read is finished.
    void cancel() { m_cancelled = true; }

signals:
    void startLoadSingleFile(const QString &strFilePath);
    /// Once for each profile with an item, or once with the reason of the failure.
    void loadFileResult(const QString &strFilePath, bool bLoadResult, const QString &strError, ZvVideoItem *pVideoItem);
    void loadedCUEFile(ZvCUEItem *pCUEItem, const QString &strFilePath);

protected:
    void run() override;

private:
    void loadSingleFile(const QString &path);
    Result<void> loadMediaFile(const QString &path);
    Result<ProbedSource> checkMediaFile(const QString &path, const QSize &thumbnailSize) const;
    QList<CIExtraAudio> findExtraAudio(const QString &videoPath) const;
    Result<std::unique_ptr<ZvCUEItem>> loadCUEFile(const QString &path, const QModelIndex &profile) const;

    QStringList m_files;
    bool m_audioRequired = false;
    std::atomic<bool> m_cancelled = false;
    ZvFileInputFilter *m_inputFilter = nullptr;
    ZvVideoModel *m_model = nullptr;
    QSize m_thumbnailSize;
    QList<QModelIndex> m_profiles;
};
