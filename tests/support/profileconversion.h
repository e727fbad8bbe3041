#pragma once

#include "mediabridge/qffconverterwrapper.h"
#include "mediabridge/qffpreviewwrapper.h"
#include "profile/zvprofilemodel.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

/// Converts the clip to the target with the profile's settings, as the list hands them to the engine, and
/// gives what the engine logged. A failure fails the test that calls it.
inline QString convertWithProfile(const ZvProfileSettings &settings, const QString &clip, const QString &target)
{
    QString log;
    [&] {
        const QString source = "ufile:" + clip;
        AVFileMediaInfo info{};
        QVERIFY(QFFPreviewWrapper::GetFileInfo(source, &info));
        const auto input = std::make_unique<CIInput>();
        QVERIFY(initInput(*input, source, info));
        if (settings.mode3D != Mode3D::Off) {
            input->editKinds |= EditKind_3D;
            input->video3D.mode = settings.mode3D;
            input->video3D.depth = settings.depth3D;
            input->video3D.switchLeftRight = settings.switchLeftRight;
        }
        COOutput output{};
        settings.writeTo(output);
        QVERIFY(setFieldPath(output.path, "ufile:" + target));
        QVERIFY(setFieldText(output.extraParameters, settings.extraParameters));

        QFFConverterWrapper converter;
        QObject::connect(&converter, &QFFConverterWrapper::gotOutputLog, &converter,
                         [&log](const QString &line) { log += line; });
        QSignalSpy stopped(&converter, &QFFConverterWrapper::convertStopped);
        QVERIFY(converter.Init({}, false, {}, 2) && converter.AddTask(&output, input.get()) && converter.Start());
        QVERIFY(stopped.wait(300'000));
        QVERIFY2(!stopped.first().first().toBool(), qPrintable(log));
    }();
    return log;
}
