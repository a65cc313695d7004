/*
 * Turns one staff member and the row of a card kind into a read-only dialog. The constructor fixes
 * the width of a body widget, then the kind's details setting picks one of two builders to fill
 * it: captioned rows under a coloured tab, or plain lines under a picture. The size hint later
 * reads that fixed width back to find the height the wrapped text needs. Opening measures the
 * window first, since the width cannot change after construction, and both layouts close through
 * the navigator's route.
 */
#include "staff/screens/staff_details_dialog.h"

#include "foundation/app_localizations.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/svg_picture.h"
#include "staff/screens/staff_card.h"
#include "staff/screens/staff_screen_parts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv::staff {

namespace {

// Without a navigator, open assumes a window of 440 + 80 = 520, which the constructor's "less 80"
// turns back into 440.
constexpr int desktopWidth = 440;

// The title tab of the cashier and waiter details, in the role colour.
class TitleTab : public QWidget {
public:
    explicit TitleTab(const QColor& colour) : m_colour(colour) {}

protected:
    // Paints the background alone; the title and the cross are child widgets laid out on the tab,
    // so they appear over it.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_colour);
        painter.drawRoundedRect(QRectF(rect()), 6, 6);
    }

private:
    QColor m_colour;
};

// The button comes back unconnected: each builder adds it to its own layout and connects the click
// itself.
QPushButton* doneButton(bool localised) {
    QPushButton* done =
        staffButton(QStringLiteral("staffDoneButton"), staffText(localised, u"Done"),
                    CustomColors().primaryColor, Qt::white);
    done->setMinimumWidth(120);
    return done;
}

} // namespace

// The kind and the member are read only while the dialog is built and no reference to them is
// kept, so a later change to either does not show here.
StaffDetailsDialog::StaffDetailsDialog(const StaffCardKind& kind, const StaffMember& member,
                                       int windowWidth, QWidget* parent)
    : AlertDialogPanel(parent), m_body(new QWidget) {
    setObjectName(QStringLiteral("staffDetailsDialog"));
    // Dialogs keep 40 clear of each side of the window, within the phone's "less 50".
    const int width = kind.phoneDetails ? qMin(desktopWidth, windowWidth - 80) : desktopWidth;
    // With phoneDetails a 360 wide window gives 280, a 1000 wide one stays at 440, and a 250 wide
    // one would give 170 and is raised to 200. Fixing the width also sets the minimum width, which
    // sizeHint relies on.
    m_body->setFixedWidth(qMax(200, width));
    if (kind.details == StaffCardKind::Details::RoleRows)
        buildRoleRows(kind, member);
    else
        buildContentLines(kind, member);
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_body);
    setContentLayout(layout);
}

QSize StaffDetailsDialog::sizeHint() const {
    // Wrapped values need their height at the width the body keeps.
    const int width = m_body->minimumWidth();
    // Word-wrapped labels make the layout's height depend on its width; the plain size hint would
    // measure them at some other width and could cut off the last lines.
    const int height =
        m_body->hasHeightForWidth() ? m_body->heightForWidth(width) : m_body->sizeHint().height();
    return QSize(width, height).boundedTo(maximumSize());
}

void StaffDetailsDialog::buildRoleRows(const StaffCardKind& kind, const StaffMember& member) {
    const CustomColors colors;
    const bool localised = kind.localisedTexts;
    auto* layout = new QVBoxLayout(m_body);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(10);

    // The tab serves as both the painted background and the parent of the title row, so the row's
    // layout is installed on the tab itself.
    auto* tab = new TitleTab(kind.colour);
    tab->setObjectName(QStringLiteral("staffDetailsTab"));
    auto* tabRow = new QHBoxLayout(tab);
    tabRow->setContentsMargins(14, 8, 8, 8);
    tabRow->addWidget(
        staffLabel(QStringLiteral("staffDetailsTitle"),
                   staffText(localised, kind.roleName) + u' ' + staffText(localised, u"Details"),
                   17, 600, Qt::black));
    tabRow->addStretch(1);
    auto* close = new QToolButton;
    close->setObjectName(QStringLiteral("staffDetailsClose"));
    close->setIcon(QIcon(QStringLiteral(":/assets/catalogue_close.svg")));
    close->setIconSize(QSize(20, 20));
    close->setAutoRaise(true);
    close->setCursor(Qt::PointingHandCursor);
    // The cross has an icon and no text, so this name is what a screen reader can announce.
    close->setAccessibleName(AppLocalizations::of(this)->text(u"Close"));
    tabRow->addWidget(close);
    layout->addWidget(tab);

    // One line of the table below. The name is the value's object name, and the caption's is
    // derived from it: "staffDetailsPin" gives "staffDetailsPinLabel". The suffix is kept apart
    // from the caption so that only the caption is translated.
    struct Row {
        const char* name;
        QStringView caption;
        QString suffix;
        QString value;
        bool cut;
    };
    const QString spaced = QStringLiteral(" : ");
    const Row rows[] = {
        {"staffDetailsUserName", u"User Name", kind.userNameSuffix, member.userName(),
         kind.elideUserName},
        {"staffDetailsName", u"Name", spaced, member.firstName() + u' ' + member.lastName(),
         kind.elideName},
        {"staffDetailsMobile", u"Mobile No", spaced, member.userMobileNo(), false},
        {"staffDetailsEmail", u"Email ID", spaced, member.emailId(), kind.elideEmailAndPin},
        {"staffDetailsPin", u"Login Pin", spaced, maskedPin(member.password()),
         kind.elideEmailAndPin},
    };
    for (const Row& row : rows) {
        const QString name = QString::fromLatin1(row.name);
        auto* line = new QHBoxLayout;
        line->setSpacing(4);
        CutLabel* caption = staffLabel(name + QStringLiteral("Label"),
                                       staffText(localised, row.caption) + row.suffix, 14, 600,
                                       colors.darkGreyColor);
        CutLabel* value = staffLabel(name, row.value, 14, 400, Qt::black, row.cut);
        // A value is either cut or wrapped. The mobile row passes false for every kind, so a long
        // number always wraps.
        if (!row.cut) value->setWordWrap(true);
        // Aligned to the top so that the caption stays level with the first line of a value that
        // wraps.
        line->addWidget(caption, 0, Qt::AlignTop);
        line->addWidget(value, 1);
        layout->addLayout(line);
        layout->addWidget(staffDivider(colors.cardBorderColor));
    }

    QPushButton* done = doneButton(localised);
    layout->addSpacing(4);
    layout->addWidget(done, 0, Qt::AlignHCenter);
    connect(done, &QPushButton::clicked, this, [this] { Navigator::closeOwnRoute(this); });
    connect(close, &QToolButton::clicked, this, [this] { Navigator::closeOwnRoute(this); });
}

// Unlike the role rows, these texts are not passed through staffText, which is why doneButton gets
// false as well.
void StaffDetailsDialog::buildContentLines(const StaffCardKind& kind, const StaffMember& member) {
    const CustomColors colors;
    auto* layout = new QVBoxLayout(m_body);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(10);

    auto* title = new QHBoxLayout;
    title->setSpacing(10);
    auto* picture = new SvgPicture(kind.detailsPicture, QSize(40, 40));
    picture->setObjectName(QStringLiteral("staffDetailsPicture"));
    title->addWidget(picture);
    title->addWidget(
        staffLabel(QStringLiteral("staffDetailsTitle"), kind.detailsTitle, 18, 600, Qt::black));
    title->addStretch(1);
    layout->addLayout(title);
    layout->addSpacing(4);

    // Caption and value form one text in one label, so a long value wraps below its caption
    // instead of in a column beside it. The lambda captures by reference and must not outlive this
    // function.
    const auto line = [&](const char* name, const char* caption, const QString& value) {
        CutLabel* label = staffLabel(QString::fromLatin1(name),
                                     QString::fromLatin1(caption) + value, 15, 400, Qt::black);
        label->setWordWrap(true);
        layout->addWidget(label);
    };
    line("staffDetailsFirstName", "First Name : ", member.firstName());
    line("staffDetailsLastName", "Last Name : ", member.lastName());
    layout->addWidget(staffDivider(colors.primaryColor));
    line("staffDetailsId", "ID : ", member.id());
    line("staffDetailsMobile", "Contact Number : ", member.userMobileNo());
    line("staffDetailsEmail", "Email Id  : ", member.emailId());
    line("staffDetailsPin", "Pin Number : ", maskedPin(member.password()));

    QPushButton* done = doneButton(false);
    layout->addSpacing(6);
    layout->addWidget(done, 0, Qt::AlignHCenter);
    connect(done, &QPushButton::clicked, this, [this] { Navigator::closeOwnRoute(this); });
}

Route* StaffDetailsDialog::open(QWidget* context, const StaffCardKind& kind,
                                const StaffMember& member) {
    const Navigator* navigator = Navigator::of(context);
    const int windowWidth = navigator ? navigator->width() : desktopWidth + 80;
    // The dialog must be built before it has a route. The result may be null, so the barrier is
    // recoloured only on a real route and the null is passed on to the caller.
    Route* route =
        AlertDialogPanel::open(context, new StaffDetailsDialog(kind, member, windowWidth), true);
    // The details dim the page less than the kit's other dialogs: black at 45 %.
    if (route) route->setBarrierColor(QColor(0, 0, 0, 115));
    return route;
}

} // namespace kv::staff
