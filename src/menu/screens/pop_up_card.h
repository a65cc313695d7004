// The pieces the customisation pop-up is made of: its cards, the size choice and the footer
// button.
#pragma once

#include <QAbstractButton>
#include <QWidget>

class QFrame;
class QLabel;
class QVBoxLayout;

namespace kv {

// One card of the pop-up: a title, an optional subtitle and "Required" tag, a divider, rows. A
// marked card (a required choice missing) has its border, subtitle, divider and tag in red.
class PopUpCard : public QWidget {
    Q_OBJECT
public:
    PopUpCard(const QString& title, const QString& subtitle, bool required,
              QWidget* parent = nullptr);

    QString title() const;
    QString subtitle() const;
    bool showsRequiredTag() const { return m_tag != nullptr; }
    bool isMarked() const { return m_marked; }
    void setMarked(bool marked);
    // The colour the marks are drawn in now.
    QColor markColor() const;
    QVBoxLayout* rows() const { return m_rows; }

    static QColor markedRed();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void restyle();

    QLabel* m_title;
    QLabel* m_subtitle = nullptr;
    QLabel* m_tag = nullptr;
    QFrame* m_divider;
    QVBoxLayout* m_rows;
    bool m_marked = false;
};

// The round choice of one size: the brand colour's ring, filled in the middle when chosen.
class SizeRadio : public QAbstractButton {
    Q_OBJECT
public:
    explicit SizeRadio(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {26, 26}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The footer button: "Total: …" at its start and "Add Item" at its end; a tap anywhere on it
// adds the item.
class PopUpTotalButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit PopUpTotalButton(QWidget* parent = nullptr);
    void setTotalText(const QString& text);
    QString totalText() const { return m_total; }
    QString actionText() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_total;
};

} // namespace kv
