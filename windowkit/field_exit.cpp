#include "windowkit/field_exit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>

namespace umbrix {

namespace {
class ExitFilter : public QObject {
public:
    ExitFilter(QObject* parent, std::function<void()> f) : QObject(parent), f_(std::move(f)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusOut && IsFieldExit(static_cast<QFocusEvent*>(e)->reason()))
            f_();
        return false;
    }

private:
    std::function<void()> f_;
};
}  // namespace

bool IsFieldExit(Qt::FocusReason reason) {
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

bool FocusGoesToButton() {
    // The application's focus widget is already the new one while the old one hears its focus-out.
    return qobject_cast<QAbstractButton*>(QApplication::focusWidget()) != nullptr;
}

void OnExit(QWidget* field, std::function<void()> exit) {
    field->installEventFilter(new ExitFilter(field, std::move(exit)));
}

}  // namespace umbrix
