#pragma once

#include <QObject>

#include <memory>

/// A CUE sheet, read at construction; one that cannot be read has no tracks. Any thread may make
/// one. Tracks count from 0 and times are exact seconds.
class QFFCUEInfoWrapper : public QObject
{
    Q_OBJECT

public:
    enum Text { Title = 0, Performer = 1 };

    explicit QFFCUEInfoWrapper(const QString &path, QObject *parent = nullptr);
    ~QFFCUEInfoWrapper() override;

    int getTrackNumber() const;
    QString getTrackFileName(int track) const;
    QString getTitlePerformer(int track, Text which) const;
    double getTrackStart(int track) const;
    /// Up to the start of the next track; negative for the last track of an audio file.
    double getTrackLength(int track) const;
    /// For the last track of an audio file: what to take off the file's duration to get its length.
    double getTrackLastLength(int track) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
