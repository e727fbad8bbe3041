#pragma once

#include <QString>

// The module's settings: each key, its type and its default are stated once, in settings.cpp. GUI thread only.

inline constexpr char doneActionNone[] = "No Action";
inline constexpr char doneActionShutDown[] = "Shut Down";

bool readConversionDoneActionIsShutDown();
void writeConversionDoneAction(const QString &action);
/// Bit i stands for processor i.
int readConversionCPUAffinity();
void writeConversionCPUAffinity(int mask);
bool readConversionCUDAEnabled();
void writeConversionCUDAEnabled(bool enabled);
bool readConversionATIEnabled();
void writeConversionATIEnabled(bool enabled);
bool readConversionATISupportShowAtStartUp();
void writeConversionATISupportShowAtStartUp(bool show);

bool readDVDShowModeSel();
void writeDVDShowModeSel(bool show);
int readDVDLoadingMode(int defaultMode = 1);
void writeDVDLoadingMode(int mode);

QString readEditLastVideoFilePath();
void writeEditLastVideoFilePath(const QString &path);
QString readEditLastVideoFolder();
void writeEditLastVideoFolder(const QString &folder);
QString readEditLastDVDFolder();
void writeEditLastDVDFolder(const QString &folder);
QString readEditLastDVDIfoPath();
void writeEditLastDVDIfoPath(const QString &path);
void writeEditLastBDPlaylist(const QString &folder);
QString readEditLastBDFolder();
void writeEditLastBDFolder(const QString &folder);

/// -1 while none is stored.
int readVideoViewShowMode();
void writeVideoViewShowMode(int mode);

bool readPreviewEnableVolume();
void writePreviewEnableVolume(bool enabled);
int readPreviewVolume();
void writePreviewVolume(int percent);

QString readUrlsPreviewUrl();
void writeUrlsPreviewUrl(const QString &address);

/// The processors to plan for: the machine's, unless the product fixes a number.
int processorCount();
/// As many of them as a mask has bits for.
int maskedProcessorCount();
int defaultCPUAffinity();
/// Does nothing for a mask that names no processor, or one that the system lacks.
void applyProcessAffinity(int mask);
void restoreProcessAffinity();
int conversionThreadCount();
