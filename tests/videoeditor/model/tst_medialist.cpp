/*
 * Drives the video list model through its commands and compares the rows, names and settings that
 * result. Each test builds its own MediaList, which supplies the source files, the model and the
 * recorded dialogs, so no list state passes from one test to another. Rows are addressed by a path
 * of child numbers: {2, 1} is child 1 of top-level row 2. The first class covers commands that
 * change the shape of the list, and the second covers settings stored in the rows and how they
 * spread to others.
 */
#include "support/medialist.h"
#include "support/testmain.h"

using Item = ZvVideoModelItem;

namespace {

// Gives the watermark in pixels of the item's frame, so tests can check how the relative position
// and size (0 to 1) of a ZvWatermarkHelper were converted.
QRect watermarkRect(const Item *item)
{
    const AVWaterMark &mark = item->input()->watermark;
    return {mark.x, mark.y, mark.width, mark.height};
}

} // namespace

// Qt Test runs a slot once per row of the slot with the same name plus "_data"; the other slots
// run once.
class ListCommandTest : public QObject
{
    Q_OBJECT

private slots:
    void checkStatesTravelBothWays()
    {
        MediaList list;
        list.addVideos({"a.mkv", "b.mkv"});
        list.addOutput({0}, Mkv);

        // With two outputs the row gets a child node at {0, 0} that holds them, so {0, 0, 1} is
        // the second output. Unchecking it makes the row partial, and the root then counts as
        // neither checked nor unchecked.
        list.model.uncheckIndex(list.indexAt({0, 0, 1}));
        QCOMPARE(list.at({0})->checkState(), Qt::PartiallyChecked);
        QVERIFY(!list.model.isVirtualRootChecked() && !list.model.isVirtualRootUnchecked());

        QSignalSpy changes(&list.model, &ZvVideoModel::dataChanged);
        list.model.uncheckAll();
        QCOMPARE(list.at({0})->outputCount(true), 0);
        QVERIFY(!list.model.canPerformConvert());
        // The last change must be reported for the invalid index, which stands for the root, so
        // that a view of the overall check state also updates.
        QCOMPARE(changes.last().first().toModelIndex(), QModelIndex());

        // Checking the row checks both of its outputs again. Row b is still unchecked from
        // uncheckAll, so it has to go before the root can count as fully checked.
        list.model.setData(list.indexAt({0}), Qt::Checked, Qt::CheckStateRole);
        list.remove({{1}});
        QCOMPARE(list.at({0})->outputCount(true), 2);
        QVERIFY(list.model.isVirtualRootChecked());
    }

    void movesStopAtTheEdges()
    {
        MediaList list;
        list.addVideos({"a.mkv", "b.mkv", "c.mkv"});
        // A move returns the new row number, or -1 if the row is already at that edge or the index
        // is invalid.
        QCOMPARE(list.model.moveUp(list.indexAt({0})), -1);
        QCOMPARE(list.model.moveBottom(list.indexAt({2})), -1);
        QCOMPARE(list.model.moveTop({}), -1);
        // From a b c, sending row 0 to the bottom gives b c a and returns 2. Moving the new row 0
        // (b) down gives c b a and returns 1.
        QCOMPARE(list.model.moveBottom(list.indexAt({0})), 2);
        QCOMPARE(list.model.moveDown(list.indexAt({0})), 1);
        QCOMPARE(list.outputNames(), QStringList({"c.mp4", "b.mp4", "a.mp4"}));
        QCOMPARE(list.at({2})->index(), 2);
    }

    void removalNamesTheNextRow_data()
    {
        QTest::addColumn<QList<QList<int>>>("rows");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("focus");

        using Rows = QList<QList<int>>;
        // The list is a, b, c and Merge, and Merge holds its own copies of a and b at {3, 0} and
        // {3, 1}. "focus" is the name of the item that remove returns: here c, which moves up into
        // the gap.
        QTest::newRow("middle") << Rows{{1}} << "a c Merge"
                                << "c";
        QTest::newRow("scattered, with the last") << Rows{{3}, {0}, {2}} << "b"
                                                  << "b";
        // The child is listed before its parent, so removal has to cope with a selection in which
        // one entry vanishes along with another.
        QTest::newRow("a row and its child") << Rows{{3, 0}, {3}} << "a b c"
                                             << "c";
        // The merge survives with one source left, and focus stays inside it on the remaining b.
        QTest::newRow("one source of a merge") << Rows{{3, 0}} << "a b c Merge"
                                               << "b";
        // A merge without sources is removed as well, so focus falls back to c, the last top-level
        // row.
        QTest::newRow("all sources of a merge") << Rows{{3, 1}, {3, 0}} << "a b c"
                                                << "c";
        QTest::newRow("everything") << Rows{{0}, {1}, {2}, {3}} << ""
                                    << "";
    }

    void removalNamesTheNextRow()
    {
        QFETCH(QList<QList<int>>, rows);
        MediaList list;
        list.addVideos({"a.mkv", "b.mkv", "c.mkv"});
        QVERIFY(list.model.appendMergedItem({list.indexAt({0}), list.indexAt({1})}));

        const Item *focus = list.remove(rows);
        QTEST(list.names().join(u' '), "left");
        // Removing everything returns null, which becomes an empty name and matches the
        // "everything" row.
        QTEST(focus ? focus->name() : QString(), "focus");
    }

    void severalOutputsBecomeRows()
    {
        MediaList list;
        list.addVideos({"a.mkv"});
        // A single output is part of the row itself, so there are no child rows yet.
        QCOMPARE(list.at({0})->item(0), nullptr);

        list.addOutput({0}, Mp4);
        // Once there are two outputs the row's own output cell is blank and the names move to the
        // children. Both are MP4, so the second one becomes a(1).mp4.
        QCOMPARE(list.outputNames(), QStringList{""});
        QCOMPARE(list.outputNames({0, 0}), QStringList({"a.mp4", "a(1).mp4"}));
        // A row with several outputs has no single profile to replace, so the call is refused.
        QVERIFY(!list.setProfile(list.at({0}), Mkv));
        QCOMPARE(list.model.moveDown(list.indexAt({0, 0, 0})), 1);

        // The unchecked output is the one removed. The survivor folds back into the row, which
        // loses its child rows, takes the plain name a.mp4 and is fully checked.
        list.model.uncheckIndex(list.indexAt({0, 0, 0}));
        QCOMPARE(list.remove({{0, 0, 0}}), list.at({0}));
        QCOMPARE(list.outputNames(), QStringList{"a.mp4"});
        QCOMPARE(list.at({0})->itemCount(), 0);
        QCOMPARE(list.at({0})->checkState(), Qt::Checked);
    }

    void aMergeCopiesItsSources()
    {
        MediaList list;
        list.addVideos({"a.mkv", "b.mkv"});
        list.clip(list.at({1}), 2, false);
        // One plain source is not enough for a merge.
        QVERIFY(!list.model.appendMergedItem({list.indexAt({0})}));
        // Row 2 is the clip of b with two segments. Merging a clip or another merge takes over its
        // pieces, not the row as one source, so the second merge ends up as b, b-Segment 1,
        // b-Segment 2, a.
        QVERIFY(list.model.appendMergedItem({list.indexAt({2}), list.indexAt({0})}));
        QVERIFY(list.model.appendMergedItem({list.indexAt({1}), list.indexAt({3})}));
        // The original rows go before anything is checked, so the merges must work from copies of
        // their own.
        list.remove({{0}, {1}, {2}});

        QCOMPARE(list.outputNames(), QStringList({"Merge.mp4", "Merge(1).mp4"}));
        QCOMPARE(list.names({1}), QStringList({"b", "b-Segment 1", "b-Segment 2", "a"}));
        // Sources last 4 seconds and segments 1 second: 1 + 1 + 4 = 6 for the first merge, and 4
        // more for b makes 10.
        QCOMPARE(list.cells(Item::zvvideo_column_trimmed_length), QStringList({"00:00:06", "00:00:10"}));
        QVERIFY(std::abs(TestMedia::inspect(list.convert(list.indexAt({0}))).duration - 6) < 0.1);
    }

    void rearrangingAMergeLeavesItsCheckBoxAndOutputsAlone()
    {
        MediaList list;
        list.addVideos({"a.mkv", "b.mkv"});
        list.model.appendMergedItem({list.indexAt({0}), list.indexAt({1})});
        list.model.addItemOutput(list.indexAt({2}));
        list.model.uncheckIndex(list.indexAt({2}));

        // Row 2 holds a, b and then the Outputs node. Moving a to the bottom returns 1, not 2,
        // because Outputs keeps the last place. For the same reason b cannot move below it, and
        // the node itself can be neither moved nor removed.
        QCOMPARE(list.model.moveBottom(list.indexAt({2, 0})), 1);
        QCOMPARE(list.model.moveDown(list.indexAt({2, 1})), -1);
        QCOMPARE(list.model.moveUp(list.indexAt({2, 2})), -1);
        list.remove({{2, 2}});
        QCOMPARE(list.names({2}), QStringList({"b", "a", "Outputs"}));
        QCOMPARE(list.at({2})->checkState(), Qt::Unchecked);
    }

    void segmentsAreRenumberedUnlessTheUserNamedThem()
    {
        MediaList list;
        list.addVideos({"a.mkv"});
        list.clip(list.at({0}), 4, false);
        list.at({1, 3})->setData(Item::zvvideo_column_output, "mine", Qt::EditRole);

        // The segments start at 0, 1, 2 and 3 seconds. Moving the third to the top and then
        // removing the old first one leaves 2, 1, 3. The automatic names are counted afresh from
        // 1, while "mine" stays, and trimStart 2.0 proves that the order really changed.
        list.model.moveTop(list.indexAt({1, 2}));
        list.remove({{1, 1}});
        QCOMPARE(list.outputNames({1}), QStringList({"a-Segment 1.mp4", "a-Segment 2.mp4", "mine.mp4"}));
        QCOMPARE(list.at({1, 0})->input()->trimStart, 2.0);
        // Clip-a is taken by the first clip, so the next one gets a number.
        QCOMPARE(list.clip(list.at({0}), 1, true)->name(), "Clip-a(1)");
    }

    void anEditedClipKeepsItsPlaceAndNames()
    {
        MediaList list;
        list.addVideos({"a.mkv"});
        // The QPointer turns null when the item is deleted, which is what the last two checks
        // observe.
        const QPointer<ZvTrimItem> old = list.clip(list.at({0}), 2, false);
        // Adding b after the clip puts the clip in the middle, so a replacement appended at the
        // end would be noticed.
        list.addVideos({"b.mkv"});

        auto *edited = new ZvTrimItem(&list.model);
        edited->initFromTrimItem(old, false, false, list.profile(Mkv));
        auto *kept = new ZvTrimMediaItem(&list.model, edited);
        // The kept piece was segment 2 and keeps its MP4 output although an MKV profile is passed
        // in. The added piece has no earlier output and takes the MKV profile.
        kept->initFromPiece(static_cast<ZvTrimMediaItem *>(old->item(1)), 1, 3, true, list.profile(Mkv));
        auto *added = new ZvTrimMediaItem(&list.model, edited);
        added->initFromTrimItem(edited, 3, 4, list.profile(Mkv));
        edited->appendItem({kept, added});

        // Any piece of the old clip is enough to find it: here its first child is passed, not the
        // clip itself.
        QVERIFY(list.model.editTrimItem(old->item(0), edited));
        QCOMPARE(list.names(), QStringList({"a", "Clip-a", "b"}));
        QCOMPARE(list.outputNames({1}), QStringList({"a-Segment 1.mp4", "a-Segment 2.mkv"}));
        // Right after the swap the old clip still exists but is no longer part of the model; it is
        // deleted only later.
        QVERIFY(old && !list.model.isItemValid(old));
        EVENTUALLY(old.isNull());
    }

    void commandsAreOfferedByKindOfRow()
    {
        MediaList list;
        list.addPaths({list.file("a.mkv"), list.file("s.flac", MediaList::audioClip())});
        // The sound-only source goes first, so {2, 1} is the one with a picture.
        list.model.appendMergedItem({list.indexAt({1}), list.indexAt({0})});
        // With true the pieces share one output that belongs to the clip row (row 3); with false
        // each piece has an output of its own (row 4). That is why "output" appears at {3} but at
        // {4, 0}.
        list.clip(list.at({0}), 2, true);
        list.clip(list.at({0}), 2, false);

        const QList<std::pair<QList<int>, QString>> rows{{{0}, "picture sound 3D clip output"},
                                                         {{1}, "sound clip output"},
                                                         {{2}, "3D output"},
                                                         {{2, 1}, "picture sound"},
                                                         {{3}, "3D clip output"},
                                                         {{3, 0}, "picture sound clip"},
                                                         {{4}, "clip"},
                                                         {{4, 0}, "picture sound 3D clip output"}};
        for (const auto &[path, expected] : rows) {
            const ZvVideoModel &model = list.model;
            bool ignored = false;
            QString offered = model.isVideoEditCanPerformed(list.at(path)) ? "picture " : "";
            offered += model.isAudioEditCanPerformed(list.at(path)) ? "sound " : "";
            offered += model.is3DEditCanPerformed(list.at(path)) ? "3D " : "";
            offered += model.isTrimCanPerformed(list.indexAt(path)) ? "clip " : "";
            offered += model.isOutputItem(list.indexAt(path), ignored, ignored) ? "output" : "";
            QCOMPARE(offered.trimmed(), expected);
        }
    }

    void typeCellShowsWhatEachOutputGets()
    {
        MediaList list;
        list.addPaths({list.file("a.mkv"), list.file("s.flac", MediaList::audioClip())});
        list.addPaths({list.file("b.mkv")}, Anaglyph);
        list.addOutput({0}, Wav);
        list.addOutput({2}, Wav);
        // The merge starts with the sound-only source but must still show "2D", because a later
        // source has a picture.
        list.model.appendMergedItem({list.indexAt({1}), list.indexAt({0})});

        const QList<std::pair<QList<int>, QString>> rows{
            {{0}, "2D"}, {{0, 0}, "none"},  {{0, 0, 0}, "2D"},    {{0, 0, 1}, "sound"}, {{1}, "sound"},
            {{2}, "3D"}, {{2, 0, 0}, "3D"}, {{2, 0, 1}, "sound"}, {{3}, "2D"},          {{3, 0}, "none"},
        };
        for (const auto &[path, expected] : rows) {
            bool hasVideo = false;
            bool is3D = false;
            const bool isOutput = list.model.isOutputItem(list.indexAt(path), hasVideo, is3D);
            // The two flags are read only for rows that are outputs, and is3D only if there is a
            // picture.
            const QString shown = !isOutput ? "none" : !hasVideo ? "sound" : is3D ? "3D" : "2D";
            QVERIFY2(shown == expected, qPrintable(QDebug::toString(path) + u' ' + shown));
        }
    }
};

// Settings of single rows: what a row accepts, what it refuses, and what it takes over from
// another row.
class ItemEditTest : public QObject
{
    Q_OBJECT

private slots:
    void profilesThatTheSourceCannotFeedAreRefused_data()
    {
        // An empty complaint means that the profile must be accepted; otherwise it is text that
        // the error has to contain.
        QTest::addColumn<bool>("hasVideo");
        QTest::addColumn<QList<int>>("trackChannels");
        QTest::addColumn<int>("profile");
        QTest::addColumn<QString>("complaint");

        QTest::newRow("PSP without picture") << false << QList{2} << int(Psp) << "PSP/PS3";
        QTest::newRow("DV without picture") << false << QList{2} << int(Dv) << "DV Profile";
        QTest::newRow("DV without sound") << true << QList<int>() << int(Dv) << "";
        QTest::newRow("audio without sound") << true << QList<int>() << int(Wav) << "a audio stream";
        // The file does have a 6-channel track, but the selected first track is stereo, so the
        // profile is refused until the track changes.
        QTest::newRow("5.1 from stereo") << true << QList{2, 6} << int(Surround) << "same channels";
        QTest::newRow("5.1 from 5.1") << true << QList{6} << int(Surround) << "";
    }

    void profilesThatTheSourceCannotFeedAreRefused()
    {
        QFETCH(bool, hasVideo);
        QFETCH(QList<int>, trackChannels);
        QFETCH(int, profile);
        QFETCH(QString, complaint);
        MediaList list;
        // "%2" looks like a QString::arg placeholder. The error must quote the name unchanged.
        list.addVideos({"100%2.mkv"});
        Item *row = list.at({0});
        AVFileMediaInfo &info = row->input()->mediaInfo;
        info.hasVideo = hasVideo;
        info.audioCount = 0;
        for (const int channels : trackChannels) {
            // Track numbers count up from the selected track, so the first entry describes the one
            // in use.
            info.audio[info.audioCount].trackIndex = row->input()->audioTrack + info.audioCount;
            info.audio[info.audioCount++].channels = channels;
        }

        const QModelIndex wanted = list.profile(ProfileID(profile));
        QString error;
        QCOMPARE(row->setProfileIndex(wanted, nullptr, false, true, error), complaint.isEmpty());
        // A refused profile must leave the row's previous one in place.
        QCOMPARE(row->profileIndex() == wanted, complaint.isEmpty());
        // Comparing two bools with != means that the quoted name appears exactly when a complaint
        // is expected. The first half holds for accepted profiles too, as every string contains
        // the empty one.
        QVERIFY2(error.contains(complaint) && error.contains("\"100%2\"") != complaint.isEmpty(), qPrintable(error));

        // With the third argument true the profile is set even if it does not fit. The problem
        // then shows up in isConvertExecutable.
        QVERIFY(row->setProfileIndex(wanted, nullptr, true, true, error));
        QCOMPARE(row->isConvertExecutable(error), complaint.isEmpty());
        if (trackChannels.size() > 1) {
            // This call also switches to a track that fits, here the 6-channel one, so the row
            // becomes convertible. Going back to the stereo track is then refused with one
            // message.
            QVERIFY(row->checkProfileUsablity(list.model.profileByIndex(wanted), true, false, error));
            QVERIFY(row->isConvertExecutable(error));
            QVERIFY(!row->setAudioTrack(info.audio[0].trackIndex));
            QCOMPARE(list.dialogs.messages().size(), 1);
        }
    }

    void aProfileForAllListsOnlyRealRefusals()
    {
        MediaList list;
        list.addPaths({list.file("a.mkv"), list.file("b.mkv"), list.file("s.flac", MediaList::audioClip())});
        list.addOutput({1}, Mkv);
        list.setProfile(list.at({0}), Psp);
        // A bit rate unlike the profile's own shows whether the settings of the given row are
        // copied, not just its profile.
        list.at({0})->output(0, false)->videoBitRate = 123'000;

        list.expectFailures();
        list.model.applyProfile2All(list.profile(Psp), list.at({0}), nullptr);
        QCOMPARE(list.failures.size(), 1);
        QVERIFY(list.failures[0].startsWith("s: \"s\" doesn't have a video stream"));
        // Row b had an MP4 and an MKV output. Both take the profile, so their names now clash and
        // the second is numbered.
        QCOMPARE(list.outputNames({1, 0}), QStringList({"b.mp4", "b(1).mp4"}));
        QCOMPARE(list.at({1})->output(1, false)->videoBitRate, 123'000);
    }

    void aDeletedProfileGivesWayToTheDefault()
    {
        MediaList list;
        list.addVideos({"a.mkv", "b.mkv"});
        ZvProfileModel &profiles = *list.model.profileModel();
        // The user profile is a copy of the WAV one, so a.mp4 at the end shows that the row went
        // to the default and not to the profile it was based on. Row b uses the built-in WAV
        // profile and is untouched.
        const auto mine = profiles.saveUserProfile("Mine", *profiles.profileByID(Wav));
        QString error;
        QVERIFY(list.at({0})->setProfileIndex(*mine, nullptr, false, true, error));
        list.setProfile(list.at({1}), Wav);

        QVERIFY(profiles.deleteUserProfile(*mine));
        QCOMPARE(list.outputNames(), QStringList({"a.mp4", "b.wav"}));
    }

    void editsTakeOverOnlyWhatTheMaskSelects()
    {
        MediaList list;
        list.addPaths({list.file("a.mkv"), list.file("s.flac", MediaList::audioClip())});
        // The same source may appear twice in one merge.
        list.model.appendMergedItem({list.indexAt({0}), list.indexAt({0})});
        const auto edit = std::make_unique<CIInput>(*list.at({0})->input());
        edit->effect.brightness = 30;
        edit->effect.volume = 128;
        edit->crop = {2, 2, 32, 32};
        edit->video3D.mode = Mode3D::TopBottom;

        // editKinds is the mask that tells updateInputData which parts of the edit to copy.
        edit->editKinds = EditKind_Effect | EditKind_Crop;
        QVERIFY(!list.at({0})->updateInputData(edit.get(), nullptr, nullptr));
        edit->editKinds = EditKind_Effect;
        // A sound-only row takes the volume from the effect but leaves its brightness at 0.
        QVERIFY(list.at({1})->updateInputData(edit.get(), nullptr, nullptr));
        QCOMPARE(list.at({1})->input()->effect.volume, 128);
        QCOMPARE(list.at({1})->input()->effect.brightness, 0.0);
        // A merge refuses an effect for the whole row but accepts 3D, which it hands on to its
        // sources. Their crop stays at the full width of 64, although the edit holds 32.
        QVERIFY(!list.at({2})->updateInputData(edit.get(), nullptr, nullptr));

        edit->editKinds = EditKind_3D;
        QVERIFY(list.at({2})->updateInputData(edit.get(), nullptr, nullptr));
        QCOMPARE(list.at({2, 1})->input()->output3DMode(), Mode3D::TopBottom);
        QCOMPARE(list.at({2, 1})->input()->crop.width, 64);
        list.setProfile(list.at({2}), Mkv);
        QCOMPARE(list.at({2, 1})->input()->editKinds, defaultEditKinds);

        // The mask still says 3D here, but this call applies the effect regardless. Plain rows
        // take the volume as well; sources of a merge take the picture part and keep full volume.
        list.model.applyEffect2All(edit.get(), true);
        QCOMPARE(list.at({0})->input()->effect.volume, 128);
        QCOMPARE(list.at({2, 0})->input()->effect.volume, fullVolume);
        QCOMPARE(list.at({2, 0})->input()->effect.brightness, 30.0);
    }

    void everyRowOwnsItsWatermark()
    {
        MediaList list;
        list.addVideos({"a.mkv", "b.mkv"});
        list.setProfile(list.at({1}), Mp4In480p);
        {
            // The inner scope destroys the helper before the checks, so the rows must not depend
            // on the image file it made.
            ZvWatermarkHelper mark;
            mark.enabled = true;
            mark.text = "mine";
            mark.left = mark.top = 0.5;
            mark.width = mark.height = 0.25;
            mark.ensureTextImageFile();
            // Overwriting the rendered image with known text lets the end of the test recognise a
            // copy of it.
            writeFile(mark.textImagePath, "picture");
            list.model.applyWatermark2All(list.at({0})->input(), &mark);
        }
        // The helper passed in now belongs to a row that is itself a target, so the update must
        // not destroy its own source.
        list.model.applyWatermark2All(list.at({0})->input(), list.at({0})->zvWatermarkHelper());
        // Half and a quarter of the 64x48 source frame give 32, 24, 16, 12. Row b is measured in
        // its larger 480p output frame until its profile goes back to the source size.
        QCOMPARE(watermarkRect(list.at({0})), QRect(32, 24, 16, 12));
        QCOMPARE(watermarkRect(list.at({1})), QRect(427, 240, 213, 120));
        list.setProfile(list.at({1}), Mkv);
        QCOMPARE(watermarkRect(list.at({1})), QRect(32, 24, 16, 12));

        list.clip(list.at({0}), 1, false);
        const QString original = list.at({0})->input()->watermark.file;
        // Removing the row deletes its image file. The clip made from it has to have its own copy,
        // or its watermark would be lost.
        list.remove({{0}});
        QVERIFY(!QFile::exists(original));
        QCOMPARE(readFile(list.at({1, 0})->input()->watermark.file), "picture");
    }

    void aCopiedWatermarkKeepsItsPlaceInTheNewFrame()
    {
        MediaList list;
        list.addPaths({list.file("a.mkv")}, Mp4In480p);
        ZvWatermarkHelper mark;
        mark.enabled = true;
        mark.textMode = false;
        mark.picturePath = "logo.png";
        mark.left = mark.top = 0.5;
        mark.width = mark.height = 0.25;
        list.model.applyWatermark2All(list.at({0})->input(), &mark);

        list.model.appendMergedItem({list.indexAt({0}), list.indexAt({0})});
        list.clip(list.at({0}), 1, false);
        list.clip(list.at({0}), 1, true);
        // Merge, separate clip and joined clip all start from a row measured in the 480p frame,
        // but have a 64x48 frame themselves. Copying the pixels unchanged would put the mark
        // outside the picture.
        for (const int row : {1, 2, 3})
            QCOMPARE(watermarkRect(list.at({row, 0})), QRect(32, 24, 16, 12));
    }

    void snapshotsStayInTheirFolderAndReplaceNothing()
    {
        MediaList list;
        list.addVideos({"a.mkv"});
        Item *row = list.at({0});
        row->setName("../up");
        QImage frame(32, 24, QImage::Format_RGB32);
        frame.fill(Qt::red);

        const QImage before = row->thumbnail();
        // A folder cannot be created below a regular file, so saving fails and the thumbnail must
        // stay as it was.
        WkSettings::setSnapshotDir(list.file("a.mkv") + "/no folder");
        row->saveSnapshotPicture(frame, true);
        QCOMPARE(row->thumbnail(), before);

        WkSettings::setSnapshotDir(list.folder + "/shots");
        for (int i = 0; i < 3; ++i)
            row->saveSnapshotPicture(frame, true);
        // The slash is dropped from "../up", so the files stay in the folder. Three saves in quick
        // succession must give three files.
        QCOMPARE(filesIn(list.folder + "/shots").filter("..up_").size(), 3);
        QVERIFY(TestMedia::isNear(TestMedia::meanColor(row->decorationThumbnail()), Qt::red));

        // A name that is too long for the folder is shortened.
        row->setName(QString(200, u'ü'));
        row->saveSnapshotPicture(frame, false);
        // In UTF-8, 200 "ü" take 400 bytes, while common file systems allow 255 for a name. Whole
        // letters right before the "_" show that the cut did not split a character.
        QCOMPARE(filesIn(list.folder + "/shots").filter(QString(3, u'ü') + u'_').size(), 1);
    }
};

RECASTER_TEST_MAIN(ListCommandTest, ItemEditTest)
#include "tst_medialist.moc"
