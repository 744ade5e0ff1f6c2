#pragma once
// A design radio group: a QGroupBox named "RadioGroupN" whose title is the group's caption,
// holding QRadioButtons named "RadioGroupN_0", "RadioGroupN_1", ... in item order.
#include <QStringList>

class QGroupBox;
class QRadioButton;
class QWidget;

namespace umbrix {

// Builds the group with its items laid out in one column.
QGroupBox* MakeRadioGroup(QWidget* parent, const QString& name, const QString& title,
                          const QStringList& items);
// The selected item, or -1 when none is selected.
int RadioItemIndex(const QGroupBox* group);
// Selects item i; any index outside the items clears the selection.
void SetRadioItemIndex(QGroupBox* group, int index);
// Item i of the group, or nullptr.
QRadioButton* RadioItem(const QGroupBox* group, int index);

}  // namespace umbrix
