#pragma once

#include "mediabridge/ciinput.h"
#include "mediabridge/cooutput.h"

#include <QFrame>
#include <QPointer>

#include <memory>

class QFFConverterWrapper;
class ZvVideoModelItem;
namespace Ui {
class ZvRecaster;
}

/// Converts one output of one item at a time and shows its live picture. The queue is the caller's,
/// which may start the next output from within convertStopped(). Times are whole seconds.
class ZvRecaster : public QFrame
{
    Q_OBJECT

public:
    explicit ZvRecaster(QWidget *parent = nullptr);
    ~ZvRecaster() override;

    /// The output index counts the item's checked outputs.
    bool setCurrentItem(const QModelIndex &index, int outputIndex);
    void setConvertThreadCount(int count) { m_threadCount = count; }
    /// Begins a run.
    void setTotalConvertLength(double /*seconds*/) { m_nConvertFinish = 0; }
    void clearWidget();
    void showAudioPriview(bool audioOnly);

    ZvVideoModelItem *getm_pZvVMItem() const;
    int getm_nConvertStart() const { return m_nConvertStart; }
    int getm_nConvertLength() const { return m_nConvertLength; }
    /// The lengths of the run's earlier outputs, failed ones included.
    int getm_nConvertFinish() const { return m_nConvertFinish; }

    static void getOutput3DScreenInfo(Mode3D mode, bool &is3D, bool &topBottom, bool &half);

signals:
    void convertStarted();
    void convertPaused();
    /// Ends every onConvert(), also one that could not start, and never from within it.
    void convertStopped(bool bError, bool bCanceled);
    void progressChanged(int nProgress);
    void totalProgressChanged(int nProgress);
    void gotOutputLog(const QString &strLog);

public slots:
    void onConvert();
    void onPause();
    void onContinue();
    void onCancel();
    void showPreview(bool checked);

    void onConvertStarted();
    void onConvertPaused();
    void onConvertStopped(bool bError, bool bCanceled);
    void onProgressChanged(int nProgress);
    void onGotOutputPicture();

private:
    bool startTask();
    bool startEngine(const COOutput &output, std::span<const CIInput> inputs);
    void releaseEngine();
    /// The sound-only picture, the live picture or its black stand-in.
    void showPage();

    const std::unique_ptr<Ui::ZvRecaster> m_ui;
    QPointer<ZvVideoModelItem> m_item;
    int m_outputIndex = 0;
    QFFConverterWrapper *m_converter = nullptr;
    int m_threadCount = 0;
    int m_nConvertStart = 0;
    int m_nConvertLength = 0;
    int m_nConvertFinish = 0;
    bool m_showPreview = true;
    bool m_audioOnly = false;
};
