#include "history/screens/view_details_page_m.h"

#include <QVBoxLayout>

namespace kv {

// TODO(history): the page is being built.
ViewDetailsPageM::ViewDetailsPageM(int position, QWidget* parent)
    : QWidget(parent), m_position(position) {
    setObjectName(QStringLiteral("ViewDetailsPageM"));
    new QVBoxLayout(this);
}

} // namespace kv
