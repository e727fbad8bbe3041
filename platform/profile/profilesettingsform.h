#pragma once

#include "profile/zvprofileitem.h"

#include <QWidget>

class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
struct AudioCodec;
struct VideoCodec;

/// The video and audio values of one profile, each with the choices that its format leaves.
class ProfileSettingsForm : public QWidget
{
    Q_OBJECT

public:
    explicit ProfileSettingsForm(QWidget *parent = nullptr);

    void setProfile(const ZvProfileItem &profile);
    /// The profile with the values on show, which may be typed ones that cannot be used.
    const ZvProfileItem &profile() const { return m_edited; }
    /// Why the values cannot be used; empty when they can.
    QString problem() const;

signals:
    void changed();

private:
    QComboBox *addRow(QFormLayout *layout, const QString &name, const QString &label);
    void showVideoChoices(const VideoCodec &codec);
    void showAudioChoices(const AudioCodec &codec);
    void showChoices();
    void readValues();
    void switchVideoCodec();
    void refitAudio();

    ZvProfileItem m_opened;
    ZvProfileItem m_edited;
    bool m_filling = false;

    QGroupBox *m_videoGroup;
    QComboBox *m_videoCodec;
    QComboBox *m_size;
    QComboBox *m_frameRate;
    QComboBox *m_videoBitRate;
    QComboBox *m_aspect;
    QLabel *m_videoBitRateLabel;
    QComboBox *m_audioCodec;
    QComboBox *m_sampleRate;
    QComboBox *m_channels;
    QComboBox *m_audioBitRate;
};
