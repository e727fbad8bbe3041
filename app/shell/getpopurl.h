#pragma once

#include <QNetworkReply>
#include <QPointer>

class QDomNode;

/// Asks the product's web service for the link to open at the start. Without a usable answer the
/// link is the one last received, else the product's own. It is always a web address, or empty.
class GetPopUrl : public QObject
{
    Q_OBJECT

public:
    explicit GetPopUrl(QObject *parent = nullptr);
    ~GetPopUrl() override;

    void query();
    QString previewUrl();

signals:
    /// Once for a query, whatever its outcome; not without network access, nor after the program has quit.
    void ReplyFinished();

private:
    void onReplyFinished();
    void readUrls(const QDomNode &urls);
    void loadStoredUrls();
    void abandonQuery();

    QString m_previewUrl;
    QPointer<QNetworkReply> m_reply;
};
