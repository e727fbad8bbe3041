#include "shell/getpopurl.h"

#include "framework/framework.h"
#include "framework/wkproductinfo.h"
#include "shell/links.h"
#include "shell/settings.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QNetworkAccessManager>
#include <QTimer>

namespace {
constexpr qint64 maxAnswerBytes = 65536;
constexpr int silenceTimeoutMs = 15000;
} // namespace

GetPopUrl::GetPopUrl(QObject *parent) : QObject(parent)
{
    connect(qApp, &QCoreApplication::aboutToQuit, this, &GetPopUrl::abandonQuery);
}

GetPopUrl::~GetPopUrl()
{
    abandonQuery();
}

void GetPopUrl::query()
{
    const QString address = WkProductInfo::extendParam("QueryUrlPrefix") + WkProductInfo::productID();
    if (!isWebAddress(address)) {
        QMetaObject::invokeMethod(this, &GetPopUrl::ReplyFinished, Qt::QueuedConnection);
        return;
    }
    QNetworkAccessManager *network = Framework::networkAccessManager();
    if (!network)
        return;

    QNetworkRequest request{QUrl(address)};
    request.setTransferTimeout(silenceTimeoutMs);
    m_reply = network->get(request);
    m_reply->setReadBufferSize(maxAnswerBytes);
    connect(m_reply, &QNetworkReply::finished, this, &GetPopUrl::onReplyFinished);
    // The transfer timeout starts again with every byte, so a server that trickles would hold the query open.
    QTimer::singleShot(silenceTimeoutMs, m_reply, &QNetworkReply::abort);
    connect(m_reply, &QNetworkReply::readyRead, this, [this] {
        if (m_reply->bytesAvailable() >= maxAnswerBytes)
            m_reply->abort();
    });
}

QString GetPopUrl::previewUrl()
{
    if (m_previewUrl.isEmpty())
        loadStoredUrls();
    return m_previewUrl;
}

void GetPopUrl::onReplyFinished()
{
    QDomDocument answer;
    if (m_reply->error() == QNetworkReply::NoError && answer.setContent(m_reply->read(maxAnswerBytes)))
        readUrls(answer.documentElement().elementsByTagName("urls").item(0));
    abandonQuery();
    emit ReplyFinished();
}

void GetPopUrl::readUrls(const QDomNode &urls)
{
    const QString link = urls.firstChildElement("PreviewUrl").text().trimmed();
    if (!isWebAddress(link))
        return;
    m_previewUrl = link;
    writeUrlsPreviewUrl(link);
}

void GetPopUrl::loadStoredUrls()
{
    for (const QString &link : {readUrlsPreviewUrl(), WkProductInfo::extendParam("PreviewUrl")}) {
        if (isWebAddress(link)) {
            m_previewUrl = link;
            return;
        }
    }
}

void GetPopUrl::abandonQuery()
{
    if (!m_reply)
        return;
    m_reply->disconnect(this);
    if (m_reply->isRunning())
        m_reply->abort();
    m_reply->deleteLater();
    m_reply.clear();
}
