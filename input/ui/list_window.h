#pragma once
// What the date-list and the declination-list windows share: the list box of the entries to
// draw, "remove last item", "remove all items" and "accept list". Each window edits one list of
// the data-input model in place; there is nothing to cancel, and the data-input window shows the
// list's glyph from the model once the window has closed.
#include <QDialog>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace umbrix {

struct AppState;

class ListWindow : public QDialog {
    Q_OBJECT
public:
    // The window becomes active: the list box shows the list as it stands (a data file or a new
    // sundial may have changed it since the last visit).
    virtual void RefreshFromModel();
    void RemoveLastEntry();  // "remove last item"
    void RemoveAllEntries();  // "remove all items"
    void AcceptList();  // "accept list"
    // The window has no close box: Escape (or a window manager's close) accepts the list like
    // "accept list", the only way out the list has.
    void reject() override;

    QListWidget* entryList = nullptr;
    QPushButton* removeLastButton = nullptr;
    QPushButton* removeAllButton = nullptr;
    QPushButton* acceptButton = nullptr;

protected:
    ListWindow(AppState& app, const char* objectName, const char* title, QWidget* parent);

    virtual const std::vector<std::string>& Entries() const = 0;
    // The field where entries are typed; it has the focus whenever the window opens.
    virtual QWidget* EntryField() const = 0;
    virtual void RemoveLast() = 0;
    virtual void Clear() = 0;

    // Shows the entries of the list in the list box, the newest in view.
    void ShowList();
    void ShowMessage(const std::optional<std::string>& message);
    // The language of the messages: the one applied last.
    int Language() const;
    // Return or Enter in `entry` runs `action` instead of pressing a button of the window.
    static void OnReturn(QLineEdit* entry, std::function<void()> action);
    // A double click on `entry` runs `action` (the entry still selects the word under the mouse).
    static void OnDoubleClick(QLineEdit* entry, std::function<void()> action);
    // Builds the list box with "remove last item" and "remove all items" beside each other under
    // it and "accept list" at the bottom. Called after the window's own entries are built: the
    // keyboard walks the widgets in the order they were made, so it starts in the entries when
    // the window opens and reaches "accept list" last.
    QLayout* ListWithButtons();

    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

    AppState& app_;
};

}  // namespace umbrix
