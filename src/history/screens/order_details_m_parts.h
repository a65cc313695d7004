// Pieces of the phone order history: a list that builds its rows as they scroll into view, and
// the shimmering placeholders shown while a day's settled orders load.
#pragma once

#include <QList>
#include <QScrollArea>
#include <QTimer>

#include <functional>
#include <string>

class QVBoxLayout;

namespace kv {

class OrderDetailsMLazyList : public QScrollArea {
    Q_OBJECT
public:
    using Maker = std::function<QWidget*(int position, QWidget* parent)>;
    explicit OrderDetailsMLazyList(Maker maker, QWidget* parent = nullptr);

    // Shows `count` rows; the rows are made again only when the signature differs from the last.
    void showRows(int count, const std::string& signature);
    int count() const { return m_count; }
    const QList<QWidget*>& builtRows() const { return m_rows; }

    static constexpr int batch = 12;

private:
    void grow();

    Maker m_maker;
    QVBoxLayout* m_column;
    QList<QWidget*> m_rows;
    int m_count = 0;
    std::string m_signature;
    bool m_hasSignature = false;
};

class OrderDetailsMShimmer : public QWidget {
    Q_OBJECT
public:
    explicit OrderDetailsMShimmer(QWidget* parent = nullptr);
    bool isSweeping() const { return m_timer.isActive(); }
    QSize sizeHint() const override { return {320, 4 * 92}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    // The shine moves only while shown.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer m_timer;
    int m_phase = 0;
};

} // namespace kv
