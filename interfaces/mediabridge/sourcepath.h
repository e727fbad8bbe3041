#pragma once

#include <QString>

/// The path of a source or a target, taken apart. The one parser of the scheme prefixes.
struct SourcePath
{
    enum class Scheme {
        File,       ///< "ufile:" path, or a path without any prefix
        Dvd,        ///< "udvd:" root "/" title [":" chapter]
        BdPlaylist, ///< "ubd:" root "/" number
        BdFile,     ///< "ubf:" root "/" number
        Apple,      ///< "apple:" text, which is no file on disk
    };

    Scheme scheme = Scheme::File;
    QString location; ///< The file, the disc's root or the text.
    int number = 0;   ///< The title, playlist or stream file; -1 when it is no number.
    int chapter = 0;  ///< 0 for a whole title.

    /// Only a leading prefix counts, in either letter case.
    static SourcePath parse(const QString &path);
    static SourcePath file(const QString &path) { return {Scheme::File, path}; }

    /// The form for a record: always with the prefix.
    QString toString() const;

    bool isFile() const { return scheme == Scheme::File; }
    bool isDvd() const { return scheme == Scheme::Dvd; }
    bool isBd() const { return scheme == Scheme::BdPlaylist || scheme == Scheme::BdFile; }
};
