// A picture downloaded from a web address, with a placeholder while it loads and when it fails.
#pragma once

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QUrl>
#include <QWidget>

class QNetworkAccessManager;
class QNetworkReply;

class NetworkImage : public QWidget {
    Q_OBJECT
public:
    enum class State { Loading, Loaded, Failed };
    enum class Fit { Cover, Contain };

    explicit NetworkImage(QWidget* parent = nullptr);
    ~NetworkImage() override;

    // An empty or invalid address shows the placeholder at once; a new address drops the old one.
    void setUrl(const QUrl& url);
    QUrl url() const { return m_url; }
    State state() const { return m_state; }
    QImage image() const { return m_image; }
    void setFit(Fit fit);
    void setCornerRadius(int radius);
    // Whether this image keeps the pictures it loads for the other images that keep pictures,
    // and shows a kept picture of its address at once instead of asking again: for artwork that
    // many widgets show over and over, as the menu tiles a grid hands from item to item. Off by
    // default, so an address whose picture may change (an owner's upload) is always asked for.
    // Set before setUrl.
    void setKeepsPictures(bool keep) { m_keepsPictures = keep; }
    // The kept pictures go (they go by themselves past 32 MB, and with the application object).
    static void forgetKeptPictures();
    QSize sizeHint() const override { return {96, 96}; }

    // The one access manager of all pictures; tests may point it elsewhere.
    static QNetworkAccessManager* networkAccessManager();
    static void setNetworkAccessManager(QNetworkAccessManager* manager);

signals:
    void stateChanged(NetworkImage::State state);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void finished(QNetworkReply* reply);
    void setState(State state);
    void dropReply();

    QUrl m_url;
    QImage m_image;
    State m_state = State::Failed;
    Fit m_fit = Fit::Cover;
    int m_cornerRadius = 0;
    bool m_keepsPictures = false;
    QPointer<QNetworkReply> m_reply;
};
