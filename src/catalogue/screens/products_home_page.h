// The desktop catalogue page: the tab column, the selected tab's list and its add form.
#pragma once

#include "catalogue/products_tabs.h"

#include <QAbstractButton>
#include <QList>
#include <QPointer>
#include <QWidget>

class QScrollArea;

namespace kv {

// One tab of the column: its picture and label on one line, tinted when selected; a label too
// long for the line shrinks to fit. Selected is its check state, so assistive tools read it; the
// page decides which tab is selected, a tap only reports.
class ProductsTab : public QAbstractButton {
    Q_OBJECT
public:
    ProductsTab(const QString& key, const QString& label, const QString& icon,
                QWidget* parent = nullptr);

    QString key() const { return m_key; }
    bool selected() const { return isChecked(); }
    void setSelected(bool selected);
    QSize sizeHint() const override { return {160, 48}; }
    QSize minimumSizeHint() const override { return {60, 48}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {}

private:
    QString m_key;
    QString m_icon;
};

// Holds no catalogue data: the list panes load their own, and the page only picks which list
// and which add form show. A pane is made afresh only when its kind changes, so "All" and
// "Items" keep one add-item form between them.
class ProductsHomePage : public QWidget {
    Q_OBJECT
public:
    explicit ProductsHomePage(QWidget* parent = nullptr);

    QString selectedTab() const { return m_selectedTab; }
    // As a tap on the tab of that key; the tab already selected changes nothing.
    void selectTab(const QString& key);
    ProductsTab* tab(const QString& key) const;
    QWidget* listPane() const { return m_list; }
    QWidget* formPane() const { return m_form; }

private:
    QWidget* topBar();
    QWidget* tabColumn();
    void showPanes();
    void refreshTabs();

    QString m_selectedTab = ProductsTabs::firstKey();
    QList<ProductsTab*> m_tabs;
    QWidget* m_listHost = nullptr;
    QWidget* m_formPanel = nullptr;
    QScrollArea* m_formColumn = nullptr;
    QWidget* m_formHost = nullptr;
    QPointer<QWidget> m_list;
    QPointer<QWidget> m_form;
    int m_listKind = -1;
    int m_formKind = -1;
};

} // namespace kv
