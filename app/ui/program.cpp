#include "app/ui/program.h"

#include <QLabel>
#include <QScreen>
#include <clocale>

#include "app/ui/multiply_form.h"
#include "app/ui/shells.h"
#include "app/ui/view_settings.h"
#include "app/ui/view_windows.h"
#include "input/data_file.h"
#include "settings/messages.h"

namespace umbrix {

Program::Program(Platform& platform) : app_(platform) {}

Program::~Program() = default;

void Program::Create() {
    drawform_ = std::make_unique<TDrawform>(app_);
    QWidget* main = drawform_.get();
    AppWindows& w = app_.windows;
    // Every other window is a modal dialog owned by the main window, created in this order.
    auto add = [&](QDialog* d) {
        d->setWindowFlag(Qt::Dialog, true);
        d->setModal(true);
        dialogs_.push_back(d);
        return d;
    };
    w.Aboutbox = add(new TAboutbox(main));
    w.Dataform = add(new TDataform(main));
    w.taalform = add(new Ttaalform(main));
    w.defaultform = add(new Tdefaultform(main));
    w.choose1 = add(new Tchoose1(main));
    w.fileexist = add(new Tfileexist(main));
    w.choose2 = add(new Tchoose2(main));
    w.graph1 = add(new Tgraph1(main));
    w.definitions = add(new Tdefinitions(main));
    w.printform = add(new Tprintform(main));
    w.graph2 = add(new Tgraph2(main));
    w.Asp_form = add(new TAsp_form(app_, main));
    w.Kleur_stijl = add(new TKleur_stijl(main));
    w.Lay_Col = add(new TLay_Col(main));
    w.Multiply = add(new TMultiply(app_.platform, main));
    w.PrefForm = add(new TPrefForm(main));
    w.Resolut = add(new TResolut(app_, main));
    w.Schuifform = add(new TSchuifform(main));
    w.Beads = add(new TBeads(main));
    app_.CloseMainWindow = [main] { main->close(); };
    // The data-input window opens on the last-used data ("umbrix_2.ini" of the current folder).
    app_.hooks.OpenNewSundial = [this] {
        for (const std::string& m : OpenNewSundial(app_.dataInput, std::string(kLastUsedDataFile)))
            app_.platform.ShowMessage(drawform_.get(), QString::fromStdString(m));
    };
}

void Program::StartupSettings() {
    // Numbers in every file and field are written and read with a point.
    std::setlocale(LC_NUMERIC, "C");
    app_.LanguageIndex = kEnglish;
    ReadViewSettings(app_);
    drawform_->ApplyGeometry();
    app_.drawing = DrawingState{};
    app_.style = RenderStyle{};
    app_.LayerPresent.assign(26, '-');
}

void Program::Show() {
    drawform_->showMaximized();
    // Without a window manager a maximised window keeps its size; take the screen ourselves.
    if (QScreen* screen = drawform_->screen()) drawform_->setGeometry(screen->availableGeometry());
    drawform_->activateWindow();
}

std::vector<QWidget*> Program::Windows() const {
    std::vector<QWidget*> all{drawform_.get()};
    all.insert(all.end(), dialogs_.begin(), dialogs_.end());
    return all;
}

}  // namespace umbrix
