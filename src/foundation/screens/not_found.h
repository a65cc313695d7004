// The whole-page empty state of a list: a picture and "NO <KIND> FOUND".
#pragma once

#include <QScrollArea>

class QLabel;

class NotFound : public QScrollArea {
    Q_OBJECT
public:
    // kind as "Items" or "Extras"; the page reads "NO ITEMS FOUND", "NO EXTRAS FOUND".
    explicit NotFound(const QString& kind, QWidget* parent = nullptr);

    static QString textFor(const QString& kind);
    QString text() const;

private:
    QLabel* m_text;
};
