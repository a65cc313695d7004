// The dotted upload box that stands where a catalogue form has no picture yet, the picture a form
// shows instead with its delete icon, and the other parts the category forms share.
#pragma once

#include <QImage>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>

class NetworkImage;
class QLabel;
class QPushButton;
class QToolButton;

namespace kv {

// The dotted box with the upload picture and its caption; clicked() when tapped.
class CustomUploadImageWidget : public QWidget {
    Q_OBJECT
public:
    explicit CustomUploadImageWidget(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {320, 172}; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRect frameRect() const;
};

// A form's picture: a local file or a stored picture from the server, with the delete icon over
// its top corner; removeClicked() when the icon is tapped.
class CataloguePictureView : public QWidget {
    Q_OBJECT
public:
    explicit CataloguePictureView(QWidget* parent = nullptr);

    void showFile(const QString& path);
    void showUrl(const QUrl& url);
    QString shownFile() const { return m_file; }
    QUrl shownUrl() const { return m_url; }
    QToolButton* deleteButton() const { return m_delete; }

    QSize sizeHint() const override { return {320, 172}; }

signals:
    void removeClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    NetworkImage* m_remote;
    QToolButton* m_delete;
    QString m_file;
    QImage m_image;
    QUrl m_url;
};

// Where a line of text starts in the application's reading direction, whatever the language of
// the text itself (an English name in the Arabic layout starts at the right).
Qt::Alignment catalogueStartAlignment();

// The full-width main button of a catalogue form, with the add icon before its label.
QPushButton* catalogueFormButton(const QString& objectName, const QString& label);
// The bar over a catalogue page: the back arrow (pointing to the reading start) and a title; a
// bar without a title is white, for a form that carries its own.
QWidget* catalogueAppBar(const QString& objectName, const QString& title,
                         std::function<void()> back);

} // namespace kv
