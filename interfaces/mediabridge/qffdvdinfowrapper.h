#pragma once

#include <QObject>

#include <memory>

enum class DvdAudioCodec : int { None = 0, Ac3 = 1, Mpeg1 = 2, Mpeg2 = 3, Lpcm = 4, Dts = 5 };

struct dvd_video_info_s
{
    int width;
    int height;
    int aspectNum;
    int aspectDen;
};

struct dvd_audio_info_s
{
    DvdAudioCodec codec;
    int sampleRate;
    int channels;
    int streamId;
    char language[10];
};

struct dvd_subtitle_info_s
{
    int streamId;
    char language[10];
};

/// Reads the tables of a DVD, one title set at a time. One thread at a time may use it, but
/// setUserCanceled() may come from any. A title is an index into the loaded set, not an id.
class QFFDVDInfoWrapper : public QObject
{
    Q_OBJECT

public:
    enum ParseMode {
        ParseMode_TitleTable = 1,     ///< Follows the disc's title table.
        ParseMode_TitleSets = 2,      ///< Reads the title sets alone, and so does without VIDEO_TS.IFO.
        ParseMode_ReadableTitles = 3, ///< The title table without the titles whose cells cannot be read.
    };

    explicit QFFDVDInfoWrapper(QObject *parent = nullptr);
    ~QFFDVDInfoWrapper() override;

    /// Nothing is decrypted: this only tells whether the disc opens.
    bool authorizeDVD(const QString &root);
    bool loadDVD(const QString &root);
    /// A ParseMode.
    void set_parse_mode(int mode);
    bool load_ifo(int titleSet);
    /// Whether the set's tables were refused as damaged: reading them brought the disc's reader down, and
    /// their backup was no help.
    bool isTitleSetDamaged(int titleSet) const;
    void releaseSrc();
    void setUserCanceled(bool canceled);

    int get_title_num() const;
    /// The number that names the title in a "udvd:" path.
    int get_title_id(int title) const;
    double get_title_time(int title) const;
    int get_title_parts_num(int title) const;
    double get_title_part_time(int title, int part) const;
    bool get_video_info(dvd_video_info_s *info) const;
    int get_audio_stream_cnt(int title) const;
    bool get_audio_stream_info(int title, int stream, dvd_audio_info_s *info) const;
    int get_subp_stream_cnt(int title) const;
    bool get_subp_stream_info(int title, int stream, dvd_subtitle_info_s *info) const;

signals:
    void displayDVDMenu(int current, int total);

private:
    struct Private;
    std::unique_ptr<Private> d;
};
