/*
 * Gives a test a fresh media list, takes files through the real engine, and works widgets by their
 * object names. Building a Workbench resets the environment, so settings and drives of an earlier
 * test do not carry over. add() puts a file into the model and gives its row; convert() takes such
 * a row, or a child of it, to a finished file. Both run the event loop while they wait. click()
 * and enter() fail the test when the widget is hidden or disabled.
 */
#pragma once

#include "framework/wkproductinfo.h"
#include "framework/wkresourcemgr.h"
#include "framework/wksettings.h"
#include "mediabridge/qffconverterwrapper.h"
#include "mediabridge/sourcepath.h"
#include "model/zvvideomodel.h"
#include "profile/zvfileinputfilter.h"
#include "support/dialogdriver.h"
#include "support/shippedprofiles.h"
#include "support/testenvironment.h"
#include "support/testmedia.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QSignalSpy>
#include <QTest>

/// How long a test waits for the engine before it gives up.
inline constexpr int patienceMs = 60'000;
// Tests the condition again and again while events are handled, so it should change nothing. On a
// timeout it returns from the function around it, which therefore has to return void.
#define EVENTUALLY(condition) QTRY_VERIFY_WITH_TIMEOUT(condition, patienceMs)

/// A media list with the shipped profiles, and the way from its items to converted files.
class Workbench
{
public:
    Workbench()
    {
        // Comes first because it loads the product configuration anew, and input_set_id is read
        // from that.
        TestEnvironment::reset();
        m_filter.loadFileInputFilterFromDB(WkResourceMgr::profileFilePath(), WkProductInfo::intParam("input_set_id"));
        const char *const columns[] = {ZvVideoModelItem::zvvideo_column_name, ZvVideoModelItem::zvvideo_column_output,
                                       nullptr};
        model.setShownColumns(columns);
        model.setProfileModel(&m_profiles);
        model.setFileInputFilter(&m_filter);
    }

    /// The default profile, which keeps the source's size.
    QModelIndex profile() const { return m_profiles.defaultIndex(); }
    QModelIndex profile(const QString &name) const { return m_profiles.named(name); }

    QModelIndex lastRow() const { return model.index(model.rowCount() - 1, 0); }
    ZvVideoModelItem *item(const QModelIndex &index) const { return model.itemByModelIndex(index); }

    QModelIndex add(const QString &path, const QModelIndex &outputProfile = {})
    {
        // The spy must exist before the call, or a signal sent during appendFile() would be missed
        // and the wait would run out.
        QSignalSpy added(&model, &ZvVideoModel::filesAppended);
        model.appendFile(path, false, outputProfile.isValid() ? outputProfile : profile(), nullptr);
        if (!QTest::qWaitFor([&] { return !added.isEmpty(); }, patienceMs))
            qFatal("Could not add %s", qPrintable(path));
        return lastRow();
    }

    /// Converts the item's output, and gives the file; nothing when that fails.
    QString convert(const QModelIndex &index) const
    {
        ZvVideoModelItem *source = item(index);
        // The first call only counts the inputs, and the second fills the vector made to that
        // size. The vector is declared before the converter and so outlives it.
        std::vector<CIInput> inputs(source->inputList(nullptr, 0));
        const int count = source->inputList(inputs.data(), int(inputs.size()));
        if (!source->prepareConvert(TestEnvironment::newFolder(), nullptr))
            return {};
        const COOutput *output = source->output(0, true);

        QFFConverterWrapper converter;
        QSignalSpy stopped(&converter, &QFFConverterWrapper::convertStopped);
        converter.Init(WkSettings::ffpresetDir(), false, {}, 1);
        converter.AddMergeTask(output, count, inputs.data());
        // A true first argument of convertStopped counts as a failure, as do a refused start and a
        // timeout.
        const bool done = converter.Start() && stopped.wait(patienceMs) && !stopped.first().first().toBool();
        return done ? SourcePath::parse(fieldText(output->path)).location : QString();
    }

private:
    // Declared before the model, which is given their addresses, so that they are destroyed after
    // it.
    ShippedProfiles m_profiles;
    ZvFileInputFilter m_filter;

public:
    ZvVideoModel model;
    DialogDriver dialogs;
};

/// Fails the test when the user could not reach the button.
inline void click(const QWidget &parent, const QString &name)
{
    // A failed check returns from this helper only; the calling test goes on with its next
    // statement.
    auto *button = child<QAbstractButton>(&parent, name);
    QVERIFY2(button->isVisible() && button->isEnabled(), qPrintable(name + " is out of reach"));
    button->click();
}

inline bool isOffered(const QWidget &parent, const QString &name)
{
    const auto *widget = child<QWidget>(&parent, name);
    return widget->isVisible() && widget->isEnabled();
}

/// Types over what the field holds, and leaves it.
inline void enter(const QWidget &parent, const QString &name, const QString &text)
{
    auto *field = child<QAbstractSpinBox>(&parent, name);
    QVERIFY2(isOffered(parent, name), qPrintable(name + " is out of reach"));
    field->selectAll();
    QTest::keyClicks(field, text);
    // Turns the typed text into the value at once, without Return or a change of focus.
    field->interpretText();
}

inline void enter(const QWidget &parent, const QString &name, int value)
{
    enter(parent, name, QString::number(value));
}
