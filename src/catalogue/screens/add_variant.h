// Gives the item just added its variants with their prices.
#pragma once

#include "foundation/async_task.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class CustomCheckBox;
class CustomFormField;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedLayout;

namespace kv {

class GeneralHelper;
class VariantAssignment;

class AddVariant : public QWidget {
    Q_OBJECT
public:
    explicit AddVariant(const QString& newItemName, QWidget* parent = nullptr);

    VariantAssignment& assignment() const { return *m_assignment; }
    bool videoFullScreen() const { return m_videoFullScreen; }
    QWidget* videoView() const { return m_video; }
    // The price field of a row (null while the rows are not drawn).
    CustomFormField* priceField(int row) const;

    // The bottom bar's and the tutorial's actions.
    void showAddVariantBottomSheet();
    QCoro::Task<void> save();

public slots:
    // The player went into or out of full screen: the title bar hides while it is.
    void setVideoFullScreen(bool fullScreen);

private:
    void redraw();
    void rebuildRows();
    void refreshRows();

    GeneralHelper& m_helper;
    VariantAssignment* m_assignment;
    QString m_newItemName;
    bool m_videoFullScreen = false;
    int m_rowsGeneration = -1;
    QWidget* m_bar;
    QStackedLayout* m_body;
    QWidget* m_loader;
    QWidget* m_rowsPage;
    QScrollArea* m_rowsScroll;
    QWidget* m_tutorial;
    QWidget* m_video;
    QWidget* m_bottomBar;
    QList<CustomCheckBox*> m_ticks;
    QList<QLabel*> m_names;
    QList<CustomFormField*> m_prices;
};

} // namespace kv
