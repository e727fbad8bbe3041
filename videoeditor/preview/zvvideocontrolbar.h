#pragma once

#include <QFrame>

#include <memory>

namespace Ui {
class ZvVideoControlBar;
}

/// The playback controls of the full-screen viewer. ZvVideoPlayer gives them their behaviour.
class ZvVideoControlBar : public QFrame
{
    Q_OBJECT

public:
    explicit ZvVideoControlBar(QWidget *parent = nullptr);
    ~ZvVideoControlBar() override;

    const Ui::ZvVideoControlBar &form() const { return *m_ui; }

protected:
    void changeEvent(QEvent *event) override;

private:
    const std::unique_ptr<Ui::ZvVideoControlBar> m_ui;
};
