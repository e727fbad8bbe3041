/*
 * Wires a model, its profiles and a view together and fills the model with made-up items, so that
 * list tests need no media files. Items from makeItems() are not yet rows; append() puts them
 * under the root, which root() finds on its first use and then keeps.
 */
#pragma once

#include "model/zvtrimitem.h"
#include "model/zvvideoitem.h"
#include "model/zvvideomodel.h"
#include "model/zvvideomodelitemcontainer.h"
#include "support/shippedprofiles.h"
#include "view/zvvideoview.h"

#include <QCoreApplication>

/// A view on a model, as the list page wires them, with rows that need no files.
struct ListFixture
{
    ListFixture()
    {
        model.setProfileModel(&profiles);
        model.setZvVideoView(&view);
        view.setModel(&model);
        view.resize(800, 600);
    }

    /// Ten seconds of 640x360 video with two sound tracks.
    static AVFileMediaInfo videoInfo()
    {
        AVFileMediaInfo info{};
        info.duration = 10;
        info.hasVideo = 1;
        info.width = 640;
        info.height = 360;
        info.displayAspectNum = 16;
        info.displayAspectDen = 9;
        info.frameRateNum = 30000;
        info.frameRateDen = 1001;
        // One bit short of 1500 kbps, so that a display which rounds up differs from one that cuts
        // to 1499.
        info.videoBitRate = 1'499'999;
        setFieldText(info.videoCodecName, "h264");
        info.audioCount = 2;
        info.audio[0] = {1, 1, 48000, 2, "stereo", "aac", 128'000, "eng"};
        info.audio[1] = {2, 2, 44100, 1, "mono", "mp3", 64'000, "fra"};
        return info;
    }

    QList<ZvVideoModelItem *> makeItems(int count, const AVFileMediaInfo &info = videoInfo())
    {
        QImage thumbnail(160, 120, QImage::Format_RGB32);
        thumbnail.fill(Qt::red);
        QList<ZvVideoModelItem *> items;
        for (int i = 0; i < count; ++i) {
            auto *item = new ZvVideoItem(&model);
            // The counter runs on over calls, so names do not repeat within a fixture: append(3)
            // gives film0 to film2, and the next item is film3.
            item->initFromFileInfo(QStringLiteral("/films/film%1.mkv").arg(m_made++), profiles.defaultIndex(), &info,
                                   thumbnail, true);
            items << item;
        }
        return items;
    }

    /// Appends in one step, as a load does.
    void append(const QList<ZvVideoModelItem *> &items) { root().insertChildren(items, -1); }
    void append(int count) { append(makeItems(count)); }

    ZvVideoModelItemContainer &root()
    {
        if (!m_root) {
            // The model does not hand out its root, but a row knows its parent.
            auto *probe = new ZvTrimItem(&model);
            model.appendTrimItem(probe);
            m_root = static_cast<ZvVideoModelItemContainer *>(probe->parentItem());
            // Removes the probe, and with it whatever else the model holds. The first call must
            // therefore come before rows are added by a way other than append().
            model.removeAll();
        }
        return *m_root;
    }

    int layoutsPerModeSwitch()
    {
        struct : ZvVideoView
        {
            void doItemsLayout() override
            {
                ++layouts;
                ZvVideoView::doItemsLayout();
            }
            int layouts = 0;
        } counting;
        counting.setModel(&model);
        // Delivers the layout that setModel() asked for, so that after the reset below the count
        // covers the mode switch alone.
        QCoreApplication::processEvents();
        counting.layouts = 0;
        counting.setViewMode(ZvVideoView::ViewMode_Report);
        QCoreApplication::processEvents();
        return counting.layouts;
    }

    // Members are destroyed in reverse order: the view goes before the model it shows, and the
    // model before its profiles.
    ShippedProfiles profiles;
    ZvVideoModel model;
    ZvVideoView view;

private:
    ZvVideoModelItemContainer *m_root = nullptr;
    int m_made = 0;
};
