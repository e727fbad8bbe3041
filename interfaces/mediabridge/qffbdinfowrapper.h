#pragma once

#include "mediabridge/mediainfo.h"

#include <QObject>

#include <memory>

/// Reads the playlists and stream files of a Blu-ray. One thread at a time may use it, but for
/// setUserCanceled(), which any thread may call. A root has no trailing slash.
class QFFBDInfoWrapper : public QObject
{
    Q_OBJECT

public:
    /// While it is on, what was read from a disc's tables is kept for the next reader or source.
    static void initBDCache(bool enabled);
    static void resetBDCache();

    explicit QFFBDInfoWrapper(QObject *parent = nullptr);
    ~QFFBDInfoWrapper() override;

    /// Reads again what a slow disc kept its reader from reading before.
    bool openBDDisc(const QString &root);
    /// Ends the reading of the disc's tables at once; what was read stays.
    void setUserCanceled(bool canceled);
    int getPlaylistCount() const;
    /// A file name such as "00800.mpls".
    QString getPlaylistID(int index) const;
    bool openPlaylist(const QString &id, void *&handle);
    void closePlaylist(void *handle);
    double getPlaylistDuration(void *handle) const;
    int getPlaylistVideoStreamCount(void *handle) const;
    int getPlaylistAudioStreamCount(void *handle) const;
    int getPlaylistSubtitleStreamCount(void *handle) const;
    bool getPlaylistAudioStreamInfo(void *handle, int stream, StreamInfo_s *info) const;
    bool getPlaylistSubtitleStreamInfo(void *handle, int stream, StreamInfo_s *info) const;

    bool openBDFile(const QString &root, const QString &fileName);
    void closeBDFile();
    int getBDFileVideoStreamCount() const;
    int getBDFileAudioStreamCount() const;
    int getBDFileSubtitleStreamCount() const;
    bool getBDFileAudioStreamInfo(int stream, StreamInfo_s *info) const;
    bool getBDFileSubtitleStreamInfo(int stream, StreamInfo_s *info) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
