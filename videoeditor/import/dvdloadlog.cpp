/*
 * Collects the titles in memory during a load and puts them into a text file, provided the
 * test-output folder was there at construction. write() starts the file anew with the titles and
 * the disc's name, and the destructor adds the elapsed time below them if start() was called.
 */
#include "import/dvdloadlog.h"

#include "framework/wkresourcemgr.h"

#include <QDir>
#include <QTextStream>
#include <QTime>

using namespace Qt::StringLiterals;

namespace {

QString timeText(qint64 milliseconds)
{
    return QTime(0, 0).addMSecs(int(milliseconds)).toString(u"hh:mm:ss.zzz");
}

} // namespace

DvdLoadLog::DvdLoadLog()
{
    if (const QString folder = WkResourceMgr::testOutputDir(); QFileInfo(folder).isDir())
        m_path = folder + "/Log.txt"_L1;
}

DvdLoadLog::~DvdLoadLog()
{
    QFile file(m_path);
    if (!m_path.isEmpty() && m_loadTimer.isValid() && file.open(QIODevice::Append | QIODevice::Text))
        QTextStream(&file) << u"Time used: %1\n"_s.arg(timeText(m_loadTimer.elapsed()));
}

void DvdLoadLog::write(const QString &discName)
{
    QFile file(m_path);
    if (m_path.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Text))
        return;
    QTextStream out(&file);
    // The count includes titles under one second, which get no line below.
    out << u"Find %1 titles.\n"_s.arg(m_titles.size());
    std::ranges::stable_sort(m_titles, std::greater(), &TitleLogEntry::seconds);
    for (const TitleLogEntry &title : std::as_const(m_titles)) {
        if (title.seconds > 0)
            out << u"Title %1 , %2.\n"_s.arg(title.id).arg(timeText(title.seconds * 1000LL));
    }
    out << discName << '\n';
}
