// The outlined box the add-item forms choose a category and a food type through: an optional
// picture, the text and an arrow at the end; and the pictures of their buttons.
#pragma once

#include <QIcon>
#include <QPushButton>
#include <QString>

namespace kv {

// An SVG of the assets at size × size points, sharp on a high-density screen.
QIcon addItemIcon(const QString& file, int size);

class AddItemSelectBox : public QPushButton {
public:
    // labelRoom is the room kept above the outline, where the text fields beside it float their
    // labels; 0 outlines the whole box.
    AddItemSelectBox(const QString& arrowFile, const QString& objectName, int height,
                     int labelRoom);
    void setIconFile(const QString& file);
    void setMuted(bool muted);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_arrow;
    QString m_icon;
    int m_labelRoom;
    bool m_muted = false;
};

} // namespace kv
