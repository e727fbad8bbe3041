/*
 * Parses "-name value" pairs and hands them out to the encoders and the muxer. parse() brings each
 * name to one spelling and add() splits off its scope. Callers then either take() a value to
 * handle it themselves or let applyTo() set what an FFmpeg context knows. Both mark the pairs they
 * use, so unused() means something only after all of them have had their turn.
 */
#include "convert/extraparameters.h"

#include <QHash>
#include <QProcess>

using namespace Qt::StringLiterals;

namespace Engine {
namespace {

/// The spellings that people know from the ffmpeg program, and names that by themselves mean the picture.
QByteArray canonicalName(const QByteArray &name)
{
    static const QHash<QByteArray, QByteArray> aliases{{"b", "b:v"},
                                                       {"vb", "b:v"},
                                                       {"ab", "b:a"},
                                                       {"q", "q:v"},
                                                       {"qscale", "q:v"},
                                                       {"qscale:v", "q:v"},
                                                       {"qscale:a", "q:a"},
                                                       {"aq", "q:a"},
                                                       {"vtag", "tag:v"},
                                                       {"atag", "tag:a"},
                                                       {"tag", "tag:v"},
                                                       {"profile", "profile:v"},
                                                       {"vprofile", "profile:v"}};
    return aliases.value(name, name);
}

/// Options that would make an encoder expect other frames than the chains give it.
bool describesFrames(const QByteArray &name)
{
    static const QByteArrayList names{"ac",           "ar",        "aspect",    "ch_layout", "channel_layout",
                                      "pixel_format", "time_base", "video_size"};
    return names.contains(name);
}

// av_opt_find() passes over options that lack these flags, so one that is declared for audio alone
// is not found for the video scope.
int optionFlags(ExtraParameters::Scope scope)
{
    if (scope == ExtraParameters::Scope::Muxer)
        return AV_OPT_FLAG_ENCODING_PARAM;
    return scope == ExtraParameters::Scope::Video ? AV_OPT_FLAG_VIDEO_PARAM : AV_OPT_FLAG_AUDIO_PARAM;
}

} // namespace

Result<ExtraParameters> ExtraParameters::parse(const QString &text)
{
    ExtraParameters parameters;
    const QStringList words = QProcess::splitCommand(text);
    // "-crf 20 -b 2M" gives crf for everyone and b for video only. Just the words at even
    // positions need a dash, so a value may be negative, as in "-qmin -1". An odd number of words
    // fails at the last one.
    for (qsizetype i = 0; i < words.size(); i += 2) {
        if (!words[i].startsWith(u'-') || i + 1 == words.size())
            return Failure{u"The extra parameters are not \"-name value\" pairs at \"%1\""_s.arg(words[i])};
        parameters.add(canonicalName(words[i].mid(1).toUtf8()), words[i + 1].toUtf8());
    }
    return parameters;
}

void ExtraParameters::add(QByteArray name, QByteArray value)
{
    // These two values choose the card and are not stored, so they reach no encoder and unused()
    // does not list them.
    if (name == "flags2" && (value == "cudae" || value == "+atie")) {
        m_gpu = value == "cudae" ? Gpu::Nvidia : Gpu::Amd;
        return;
    }
    std::optional<Scope> scope;
    // "b:v" becomes "b" with the video scope. A name without a colon, or with another suffix,
    // stays whole and has no scope. value(1) gives an empty array when there is no second part.
    if (const QByteArrayList parts = name.split(':'); parts.value(1) == "v" || parts.value(1) == "a") {
        scope = parts[1] == "v" ? Scope::Video : Scope::Audio;
        name = parts[0];
    }
    m_parameters.push_back({std::move(name), scope, std::move(value)});
}

QByteArray ExtraParameters::value(const char *name, Scope scope) const
{
    QByteArray result;
    for (const Parameter &parameter : m_parameters) {
        if (parameter.name == name && parameter.isFor(scope))
            result = parameter.value;
    }
    return result;
}

// Marks every match, including those that a later pair overrides: "-q 3 -q 5" returns 5 and leaves
// neither unused. The mark does not keep applyTo() from setting the pair as well, but makes a
// refusal there harmless.
QByteArray ExtraParameters::take(const char *name, Scope scope)
{
    for (Parameter &parameter : m_parameters)
        parameter.used = parameter.used || (parameter.name == name && parameter.isFor(scope));
    return value(name, scope);
}

Result<void> ExtraParameters::applyTo(void *context, Scope scope, Refusal refusal)
{
    for (Parameter &parameter : m_parameters) {
        // Pairs skipped here stay unmarked, so unused() reports them unless someone else uses
        // them. Searching the children also reaches the private options of the codec or format.
        if (!parameter.isFor(scope) || describesFrames(parameter.name)
            || !av_opt_find(context, parameter.name, nullptr, optionFlags(scope), AV_OPT_SEARCH_CHILDREN))
            continue;
        const int error = av_opt_set(context, parameter.name, parameter.value, AV_OPT_SEARCH_CHILDREN);
        // A value that suited the video encoder need not mean anything to the next one.
        if (error < 0 && !parameter.used && refusal == Refusal::Fails) {
            return avFailure(
                u"Cannot set -%1 %2"_s.arg(QString::fromUtf8(parameter.name), QString::fromUtf8(parameter.value)),
                error);
        }
        // Only a value that was accepted counts as used. One refused under IsIgnored still shows
        // up in unused() if nobody else takes it.
        parameter.used = parameter.used || error >= 0;
    }
    return {};
}

QStringList ExtraParameters::unused() const
{
    QStringList names;
    for (const Parameter &parameter : m_parameters) {
        if (!parameter.used)
            names << u'-' + QString::fromUtf8(parameter.name);
    }
    return names;
}

} // namespace Engine
