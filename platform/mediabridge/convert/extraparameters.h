#pragma once

#include "convert/gpu.h"

#include <QStringList>

#include <vector>

namespace Engine {

/// The "-name value" pairs of an output. A name may end in ":v" or ":a"; one that does not goes to
/// everyone who knows it. Used by one thread.
class ExtraParameters
{
public:
    enum class Scope { Video, Audio, Muxer };
    enum class Refusal { Fails, IsIgnored };

    static Result<ExtraParameters> parse(const QString &text);

    Gpu gpu() const { return m_gpu; }
    /// The last value for the name; empty when there is none.
    QByteArray value(const char *name, Scope scope) const;
    /// The same for a name that the caller sees to itself.
    QByteArray take(const char *name, Scope scope);
    /// Sets the options that the encoder's or muxer's context knows.
    Result<void> applyTo(void *context, Scope scope, Refusal refusal = Refusal::Fails);
    /// The names that nobody has taken.
    QStringList unused() const;

private:
    struct Parameter
    {
        QByteArray name;
        std::optional<Scope> scope;
        QByteArray value;
        bool used = false;

        bool isFor(Scope wanted) const { return scope.value_or(wanted) == wanted; }
    };

    void add(QByteArray name, QByteArray value);

    std::vector<Parameter> m_parameters;
    Gpu m_gpu = Gpu::None;
};

} // namespace Engine
