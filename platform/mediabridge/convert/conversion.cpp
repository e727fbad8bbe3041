/*
 * Runs one task on a thread of its own and maps how it ended to one outcome: done, failed when a
 * failure is on record, otherwise canceled.
 */
#include "convert/conversion.h"

#include "convert/pipeline.h"

using namespace Qt::StringLiterals;

namespace Engine {

// The thread starts inside the initializer list and calls run() at once. m_thread is declared last
// so that the listener, pacer and picture switch which run() uses exist by then.
Conversion::Conversion(Task task, bool livePicture, Listener listener)
    : m_task(std::move(task)), m_listener(std::move(listener)), m_pacer(m_listener.progress),
      m_livePicture(livePicture), m_thread([this] { m_listener.finished(run()); })
{}

Conversion::~Conversion()
{
    cancel();
    m_thread.join();
}

Conversion::Outcome Conversion::run()
{
    const Observer observer{m_listener.log, [this] { return m_pacer.isStopped(); }};
    Pipeline pipeline(m_task, m_pacer, observer);
    Result<void> result = pipeline.prepare();
    if (result)
        result = pipeline.run(m_livePicture, m_listener.picture);
    if (result) {
        m_listener.log(u"Finished."_s);
        return Outcome::Done;
    }

    // After a stop everything fails; what counts is why it was stopped.
    m_pacer.fail(result.failure());
    const std::optional<Failure> failure = m_pacer.failure();
    m_listener.log(failure ? u"Failed. %1."_s.arg(failure->message) : u"Stopped."_s);
    return failure ? Outcome::Failed : Outcome::Canceled;
}

} // namespace Engine
