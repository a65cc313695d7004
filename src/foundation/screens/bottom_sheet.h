// A sheet that rises from the foot of the window over a dimmed page; a route like a dialog.
#pragma once

#include "foundation/screens/overlay_route.h"

class BottomSheet : public OverlayRoute {
    Q_OBJECT
public:
    explicit BottomSheet(QWidget* context);

    // Takes ownership; the content's size hint decides the sheet's height.
    void setContent(QWidget* content);
    QWidget* content() const { return m_content; }
    // A scroll-controlled sheet may take the whole height; others stop at 9/16 of it.
    void setScrollControlled(bool scrollControlled);
    void setCornerRadius(int radius);
    void setPanelColor(const QColor& color);

protected:
    void placePanel() override;

private:
    QWidget* m_content = nullptr;
    bool m_scrollControlled = false;
    int m_cornerRadius = 0;
    QColor m_panelColor = Qt::white;
};
