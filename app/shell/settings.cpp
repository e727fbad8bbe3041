/*
 * Gives each setting a typed pair of read and write functions over one key, and turns the
 * processor count into affinity masks and a thread count. The constants in the unnamed namespace
 * bind key and type, while the read functions supply the defaults; nothing is cached here, so each
 * call goes to WkSettings. The processor count, cut to the width of a mask, yields the default
 * mask, which in turn stands in for an absent affinity setting and limits the bits that count as
 * encoder threads.
 */
#include "shell/settings.h"

#include "framework/wkproductinfo.h"
#include "framework/wksettings.h"
#include "system/machine.h"

#include <algorithm>
#include <bit>

namespace {

constexpr int maskBits = 32;
constexpr int maxEncoderThreads = 8;

template<typename T>
struct Setting
{
    const char *key;

    T read(const T &defaultValue = {}) const
    {
        // The default covers an absent entry only. A stored value that cannot be converted gives
        // an empty T instead: text that is no number reads as 0 for an int.
        return qvariant_cast<T>(WkSettings::applicationParam(key, defaultValue));
    }
    void write(const T &value) const { WkSettings::setApplicationParam(key, value); }
};

constexpr Setting<QString> doneAction{"Conversion/DoneAction"};
constexpr Setting<int> cpuAffinity{"Conversion/CPUAffinity"};
constexpr Setting<bool> cudaEnabled{"Conversion/CUDAEnabled"};
constexpr Setting<bool> atiEnabled{"Conversion/ATIEnabled"};
constexpr Setting<bool> atiSupportShowAtStartUp{"Conversion/ATISupportShowAtStartUp"};
constexpr Setting<bool> dvdShowModeSel{"DVD/ShowModeSel"};
constexpr Setting<int> dvdLoadingMode{"DVD/DVDLoadingMode"};
constexpr Setting<QString> lastVideoFilePath{"Edit/LastVideoFilePath"};
constexpr Setting<QString> lastVideoFolder{"Edit/LastVideoFolder"};
constexpr Setting<QString> lastDVDFolder{"Edit/LastDVDFolder"};
constexpr Setting<QString> lastDVDIfoPath{"Edit/LastDVDIfoPath"};
constexpr Setting<QString> lastBDPlaylist{"Edit/LastBDPlaylist"};
constexpr Setting<QString> lastBDFolder{"Edit/LastBDFolder"};
constexpr Setting<int> viewMode{"VideoView/showMode"};
constexpr Setting<bool> previewSound{"Preview/enableVolume"};
constexpr Setting<int> previewVolume{"Preview/volume"};
constexpr Setting<QString> previewUrl{"Urls/PreviewUrl"};

} // namespace

bool readConversionDoneActionIsShutDown()
{
    // The comparison is exact, so an absent action or any other text means no shutdown. Writers
    // must therefore pass the constant itself and not a translated label.
    return doneAction.read() == doneActionShutDown;
}

void writeConversionDoneAction(const QString &action)
{
    doneAction.write(action);
}

int readConversionCPUAffinity()
{
    // The default is worked out at each read, so while nothing is stored the mask follows the
    // present processor count.
    return cpuAffinity.read(defaultCPUAffinity());
}

void writeConversionCPUAffinity(int mask)
{
    cpuAffinity.write(mask);
}

bool readConversionCUDAEnabled()
{
    return cudaEnabled.read(true);
}

void writeConversionCUDAEnabled(bool enabled)
{
    cudaEnabled.write(enabled);
}

bool readConversionATIEnabled()
{
    return atiEnabled.read(true);
}

void writeConversionATIEnabled(bool enabled)
{
    atiEnabled.write(enabled);
}

bool readConversionATISupportShowAtStartUp()
{
    return atiSupportShowAtStartUp.read(true);
}

void writeConversionATISupportShowAtStartUp(bool show)
{
    atiSupportShowAtStartUp.write(show);
}

bool readDVDShowModeSel()
{
    return dvdShowModeSel.read(true);
}

void writeDVDShowModeSel(bool show)
{
    dvdShowModeSel.write(show);
}

int readDVDLoadingMode(int defaultMode)
{
    return dvdLoadingMode.read(defaultMode);
}

void writeDVDLoadingMode(int mode)
{
    dvdLoadingMode.write(mode);
}

QString readEditLastVideoFilePath()
{
    return lastVideoFilePath.read();
}

void writeEditLastVideoFilePath(const QString &path)
{
    lastVideoFilePath.write(path);
}

QString readEditLastVideoFolder()
{
    return lastVideoFolder.read();
}

void writeEditLastVideoFolder(const QString &folder)
{
    lastVideoFolder.write(folder);
}

QString readEditLastDVDFolder()
{
    return lastDVDFolder.read();
}

void writeEditLastDVDFolder(const QString &folder)
{
    lastDVDFolder.write(folder);
}

QString readEditLastDVDIfoPath()
{
    return lastDVDIfoPath.read();
}

void writeEditLastDVDIfoPath(const QString &path)
{
    lastDVDIfoPath.write(path);
}

void writeEditLastBDPlaylist(const QString &folder)
{
    lastBDPlaylist.write(folder);
}

QString readEditLastBDFolder()
{
    return lastBDFolder.read();
}

void writeEditLastBDFolder(const QString &folder)
{
    lastBDFolder.write(folder);
}

int readVideoViewShowMode()
{
    return viewMode.read(-1);
}

void writeVideoViewShowMode(int mode)
{
    viewMode.write(mode);
}

bool readPreviewEnableVolume()
{
    return previewSound.read(true);
}

void writePreviewEnableVolume(bool enabled)
{
    previewSound.write(enabled);
}

int readPreviewVolume()
{
    return previewVolume.read(100);
}

void writePreviewVolume(int percent)
{
    previewVolume.write(percent);
}

QString readUrlsPreviewUrl()
{
    return previewUrl.read();
}

void writeUrlsPreviewUrl(const QString &address)
{
    previewUrl.write(address);
}

int processorCount()
{
    // Static, so the product's number is looked up at the first call and kept until the process
    // ends. Zero or less leaves the count to the machine.
    static const int fixedCount = WkProductInfo::intParam("ProcessorsCount");
    return fixedCount > 0 ? fixedCount : Machine::processorCount();
}

int maskedProcessorCount()
{
    return std::min(processorCount(), maskBits);
}

int defaultCPUAffinity()
{
    // Four processors shift by 28 and leave 0xF; 32 or more shift by 0 and leave all bits, which
    // is -1 as an int. The count must be at least 1, since a shift by 32 is undefined.
    return static_cast<int>(~0U >> (maskBits - maskedProcessorCount()));
}

void applyProcessAffinity(int mask)
{
    const auto wanted = static_cast<quint32>(mask);
    // A mask is taken whole or not at all. On a system with mask 0xF, 0x3 is applied, but 0x13 is
    // ignored rather than cut to 0x3. A mask already in force is not set again.
    if (wanted != 0 && wanted != Machine::processAffinityMask() && (wanted & Machine::systemAffinityMask()) == wanted)
        Machine::setProcessAffinityMask(wanted);
}

void restoreProcessAffinity()
{
    applyProcessAffinity(static_cast<int>(Machine::systemAffinityMask()));
}

int conversionThreadCount()
{
    // Bits beyond the planned processors do not count: with four of them, 0x13 becomes 0x3 and
    // gives two threads. The clamp keeps one thread when no bit is left, and eight when twelve are
    // set.
    const auto chosen = static_cast<quint32>(readConversionCPUAffinity() & defaultCPUAffinity());
    return std::clamp(std::popcount(chosen), 1, maxEncoderThreads);
}
