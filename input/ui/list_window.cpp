#include "input/ui/list_window.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "windowkit/app_state.h"

namespace umbrix {

namespace {

// Runs an action on one kind of event of one entry; the entry still sees the event unless the
// action replaces what the entry would do with it (Return).
class EntryEventFilter : public QObject {
public:
    EntryEventFilter(QObject* entry, QEvent::Type type, bool consume, std::function<void()> f)
        : QObject(entry), type_(type), consume_(consume), f_(std::move(f)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != type_) return false;
        if (type_ == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        }
        f_();
        return consume_;
    }

private:
    QEvent::Type type_;
    bool consume_;
    std::function<void()> f_;
};

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

}  // namespace

ListWindow::ListWindow(AppState& app, const char* objectName, const char* title, QWidget* parent)
    : QDialog(parent), app_(app) {
    setObjectName(objectName);
    setWindowTitle(title);
    // No title-bar buttons: the list is left through "accept list".
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

QLayout* ListWindow::ListWithButtons() {
    entryList = new QListWidget(this);
    entryList->setObjectName("ListBox1");
    entryList->setSelectionMode(QAbstractItemView::NoSelection);
    removeLastButton = MakeButton(this, "Button4", "remove last item");
    removeAllButton = MakeButton(this, "Button1", "remove all items");
    acceptButton = MakeButton(this, "Button2", "accept list");
    acceptButton->setDefault(true);
    connect(removeLastButton, &QPushButton::clicked, this, &ListWindow::RemoveLastEntry);
    connect(removeAllButton, &QPushButton::clicked, this, &ListWindow::RemoveAllEntries);
    connect(acceptButton, &QPushButton::clicked, this, &ListWindow::AcceptList);

    auto* column = new QVBoxLayout;
    column->addWidget(entryList, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(removeLastButton);
    row->addWidget(removeAllButton);
    column->addLayout(row);
    column->addWidget(acceptButton);
    return column;
}

void ListWindow::RefreshFromModel() { ShowList(); }

void ListWindow::ShowList() {
    entryList->clear();
    for (const std::string& e : Entries()) entryList->addItem(QString::fromStdString(e));
    if (entryList->count() > 0) entryList->scrollToBottom();
}

void ListWindow::RemoveLastEntry() {
    RemoveLast();
    ShowList();
}

void ListWindow::RemoveAllEntries() {
    Clear();
    ShowList();
}

void ListWindow::AcceptList() { accept(); }

void ListWindow::reject() { AcceptList(); }

void ListWindow::ShowMessage(const std::optional<std::string>& message) {
    if (message) app_.platform.ShowMessage(this, QString::fromStdString(*message));
}

int ListWindow::Language() const { return app_.language.LanguageIndex; }

void ListWindow::OnReturn(QLineEdit* entry, std::function<void()> action) {
    entry->installEventFilter(new EntryEventFilter(entry, QEvent::KeyPress, true, std::move(action)));
}

void ListWindow::OnDoubleClick(QLineEdit* entry, std::function<void()> action) {
    entry->installEventFilter(
        new EntryEventFilter(entry, QEvent::MouseButtonDblClick, false, std::move(action)));
}

void ListWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    RefreshFromModel();
    // Shown again, a window gives the focus back to the button pressed last, and Return would
    // remove another entry (or all of them). Every opening starts in the entry field, where
    // Return adds what is typed.
    EntryField()->setFocus(Qt::OtherFocusReason);
}

void ListWindow::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) RefreshFromModel();
}

}  // namespace umbrix
