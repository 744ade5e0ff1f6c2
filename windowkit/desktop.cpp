#include "windowkit/desktop.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QBoxLayout>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>

#ifdef UMBRIX_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace umbrix {

namespace {

bool IsControl(const QWidget* w) {
    if (qobject_cast<const QScrollBar*>(w)) return false;  // part of a list or scroll area
    if (w->isHidden() && !w->isEnabled()) return false;  // kept in a window, never offered
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QGroupBox*>(w);
}

// The layout (at any depth under `root`) that holds `w` directly.
QLayout* HoldingLayout(QLayout* root, QWidget* w) {
    if (!root) return nullptr;
    if (root->indexOf(w) >= 0) return root;
    for (int i = 0; i < root->count(); ++i)
        if (QLayout* inner = root->itemAt(i)->layout())
            if (QLayout* found = HoldingLayout(inner, w)) return found;
    return nullptr;
}

// The label that stands before `w` in its row: to its left in a grid, before it in a row of a
// box layout, or its label in a form.
QLabel* LabelBefore(QWidget* w) {
    QWidget* parent = w->parentWidget();
    QLayout* layout = parent ? HoldingLayout(parent->layout(), w) : nullptr;
    if (!layout) return nullptr;
    if (auto* form = qobject_cast<QFormLayout*>(layout)) return qobject_cast<QLabel*>(form->labelForField(w));
    const int index = layout->indexOf(w);
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        int row = 0, col = 0, rowSpan = 0, colSpan = 0;
        grid->getItemPosition(index, &row, &col, &rowSpan, &colSpan);
        QLayoutItem* left = col > 0 ? grid->itemAtPosition(row, col - 1) : nullptr;
        return left ? qobject_cast<QLabel*>(left->widget()) : nullptr;
    }
    if (qobject_cast<QBoxLayout*>(layout) && index > 0)
        return qobject_cast<QLabel*>(layout->itemAt(index - 1)->widget());
    return nullptr;
}

class NameOnShow : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override {
        auto* window = qobject_cast<QWidget*>(watched);
        if (e->type() == QEvent::Show && window) FitTitle(window);
        // After the window's own show and activation handlers have set its captions.
        if (e->type() == QEvent::Show || e->type() == QEvent::WindowActivate) {
            QPointer<QWidget> guarded = window;
            QTimer::singleShot(0, this, [guarded] {
                if (!guarded) return;
                NameControls(guarded);
                // Captions set on showing or activation (a layer window in German) may be longer
                // than those the window was laid out for: lay it out again for them.
                if (QLayout* layout = guarded->layout()) {
                    layout->invalidate();
                    layout->activate();
                }
            });
        }
        return false;
    }
};

}  // namespace

QString AccessibleName(QWidget* widget) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(widget);
    return a ? a->text(QAccessible::Name).trimmed() : QString();
}

QString ShownTitle(const QWidget* window) {
    QString title = window->windowTitle();
    // Without a name of its own the program's display name is its application name, and the
    // toolkit adds nothing.
    const QString name = QGuiApplication::applicationDisplayName();
    if (name.isEmpty() || name == QCoreApplication::applicationName() || title.endsWith(name)) return title;
    return title.isEmpty() ? name : title + QString::fromUtf8(" \u2014 ") + name;
}

int TitleWidth(const QWidget* window) {
    // The frame's icon, its buttons (minimise, maximise, close) and their gaps take about nine
    // line heights beside the title text under openbox; the title font is the desktop's, a
    // little bolder.
    QFont font = window->font();
    font.setBold(true);
    const QFontMetrics fm(font);
    return fm.horizontalAdvance(ShownTitle(window)) + 9 * fm.height();
}

void FitTitle(QWidget* window) {
    if (!window->isWindow()) return;
    const int want = TitleWidth(window);
    QLayout* layout = window->layout();
    if (layout && layout->sizeConstraint() == QLayout::SetFixedSize) {
        // The layout sets the window's size from its contents: a strut across the column makes
        // the contents as wide as the title.
        auto* column = qobject_cast<QBoxLayout*>(layout);
        const QMargins m = layout->contentsMargins();
        const int inner = want - m.left() - m.right();
        if (column && (column->direction() == QBoxLayout::TopToBottom ||
                       column->direction() == QBoxLayout::BottomToTop) &&
            window->property("umbrixTitleStrut").toInt() < inner) {
            column->addStrut(inner);
            window->setProperty("umbrixTitleStrut", inner);
        }
        return;
    }
    if (window->minimumWidth() >= want) return;
    if (window->maximumWidth() < want) window->setMaximumWidth(want);  // fixed by hand: stays fixed
    window->setMinimumWidth(want);
}

int NameControls(QWidget* window) {
    int unnamed = 0;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window || !IsControl(w)) continue;
        // A hint given as the name earlier is taken again, in case the hint changed.
        if (w->property("umbrixHintName").toBool()) w->setAccessibleName(QString());
        if (!AccessibleName(w).isEmpty()) continue;
        if (QLabel* label = LabelBefore(w); label && !label->text().trimmed().isEmpty()) {
            label->setBuddy(w);
        } else if (!w->toolTip().isEmpty()) {
            w->setAccessibleName(w->toolTip());
            w->setProperty("umbrixHintName", true);
        } else if (qobject_cast<QAbstractItemView*>(w) || qobject_cast<QTextEdit*>(w) ||
                   qobject_cast<QPlainTextEdit*>(w)) {
            // A list or text without a label of its own is what its window shows ("Multiply").
            w->setAccessibleName(window->windowTitle());
            w->setProperty("umbrixHintName", true);
        }
        if (AccessibleName(w).isEmpty()) ++unnamed;
    }
    return unnamed;
}

void KeepControlsNamed(QWidget* window) {
    NameControls(window);
    if (window->property("umbrixNamedOnShow").toBool()) return;
    window->setProperty("umbrixNamedOnShow", true);
    window->installEventFilter(new NameOnShow(window));
}

bool WindowManagerPresent() {
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return false;
#ifdef UMBRIX_HAVE_XCB
    if (platform == QLatin1String("xcb")) {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_connection_t* c = x11 ? x11->connection() : nullptr;
        if (!c) return true;
        // A window manager that follows the desktop conventions names a window of its own in
        // _NET_SUPPORTING_WM_CHECK on the root window, and that window names itself again.
        static const char kCheck[] = "_NET_SUPPORTING_WM_CHECK";
        xcb_intern_atom_reply_t* atom =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof kCheck - 1, kCheck), nullptr);
        if (!atom) return false;
        const xcb_atom_t check = atom->atom;
        free(atom);
        if (check == XCB_ATOM_NONE) return false;
        auto supportingWindow = [&](xcb_window_t w) -> xcb_window_t {
            xcb_get_property_reply_t* r = xcb_get_property_reply(
                c, xcb_get_property(c, 0, w, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
            xcb_window_t found = XCB_WINDOW_NONE;
            if (r && xcb_get_property_value_length(r) >= 4)
                found = *static_cast<xcb_window_t*>(xcb_get_property_value(r));
            free(r);
            return found;
        };
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        const xcb_window_t wm = supportingWindow(root);
        return wm != XCB_WINDOW_NONE && supportingWindow(wm) == wm;
    }
#endif
    return true;  // Wayland and the others: the compositor manages the windows
}

}  // namespace umbrix
