// SPDX-License-Identifier: GPL-3.0-or-later
// The window's stored description: every control with its name, place, size, caption, default
// text and colour. Nothing here moves or restyles a control later.

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

#include "design_names.h"
#include "design_rows.h"
#include "drawing/texts.h"
#include "main_window/auto_size_label.h"
#include "main_window/main_window.h"
#include "settings/settings.h"
#include "translate.h"

namespace zyk::ui {

namespace {

// Red lies behind the DistanceA value in inputsBox_; yellow and fuchsia go to the result values
// picked out by ResultBackground.
const QColor clRed(255, 0, 0);
const QColor clYellow(255, 255, 0);
const QColor clFuchsia(255, 0, 255);

// One height for each field, Designation included, which is why EditPlace carries no height of its
// own.
constexpr int kEditHeight = 21;

// Place turns the name into the widget's objectName and the numbers into its geometry, in pixels
// from the parent's top-left corner. The caption is not applied at creation: RetranslateControls
// translates and sets it, so a change of language needs no new widgets.
struct Box {
    const char* name;
    int left, top, width, height;
    const char* caption;  // French; translated where it is shown
};

constexpr Box kInputsBox{"inputsBox", 7,   5,
                         354,         244, N_("Données ... (en mm)  -  (P.oc. = porte-oculaire) ")};
// The same title where the lengths are typed in inches.
constexpr const char* kInputsBoxInInches =
    N_("Données ... (en pouces)  -  (P.oc. = porte-oculaire) ");
// The inputs box ends at 5 + 244 = 249, so this one starts 6 pixels below it and ends at 255 + 354
// = 609, inside the 616 pixels of the client area.
constexpr Box kResultsBox{
    "resultsBox", 7,   255,
    354,          354, N_("Résultats ...     (Diamètre moyen de la Lune = 0.52° soit 31.5') ")};
constexpr Box kDesignationBox{"designationBox", 376, 8, 425, 38, N_("Désignation ...")};
constexpr Box kCalculer{"calculer", 367, 576, 202, 33, N_("Calculer")};
// The object name and the caption differ: the button named "annuler" reads "Quitter".
constexpr Box kAnnuler{"annuler", 592, 576, 209, 33, N_("Quitter")};
// The picture ends at 56 + 510 = 566, 10 pixels above the two buttons. The pixmap is stretched to
// this size, so other proportions here would distort it.
constexpr Box kDiagram{"diagram", 366, 56, 436, 510, ""};

// The field decides three things besides the place: the object name, the default text and the slot
// in fields_ where the edit is kept.
struct EditPlace {
    zyk::Field field;
    int left, top, width;
};

// In inputsBox_, except Designation (designationBox_).
constexpr EditPlace kEdits[] = {
    {zyk::Field::PrimaryDiameter, 279, 16, 66}, {zyk::Field::PrimaryFocal, 279, 44, 66},
    {zyk::Field::MinorAxis, 279, 81, 33},       {zyk::Field::Chamfer, 317, 81, 27},
    {zyk::Field::TubeHalfInner, 184, 114, 40},  {zyk::Field::TubeWall, 230, 114, 34},
    {zyk::Field::FocuserHeight, 270, 114, 34},  {zyk::Field::FocusMargin, 310, 114, 34},
    {zyk::Field::DistanceB, 279, 157, 66},      {zyk::Field::DistanceC, 279, 184, 66},
    {zyk::Field::EyepieceFocal, 280, 216, 30},  {zyk::Field::EyepieceField, 315, 216, 30},
};
// Measured inside designationBox_: the field takes the box's full 425 pixels, and 16 + 21 = 37
// keeps it within the box's height of 38.
constexpr EditPlace kDesignation{zyk::Field::Designation, 0, 16, 425};

// Tab order of the fields of inputsBox_; Designation is the only field of designationBox_.
constexpr zyk::Field kTabOrder[] = {
    zyk::Field::PrimaryDiameter, zyk::Field::PrimaryFocal,  zyk::Field::MinorAxis,
    zyk::Field::TubeHalfInner,   zyk::Field::Chamfer,       zyk::Field::DistanceB,
    zyk::Field::DistanceC,       zyk::Field::TubeWall,      zyk::Field::FocuserHeight,
    zyk::Field::FocusMargin,     zyk::Field::EyepieceField, zyk::Field::EyepieceFocal,
};

// There is no text here because the wording depends on the unit: RetranslateControls asks the core
// for it with InputCaption.
struct InputLabelPlace {
    zyk::InputLabel label;
    int left, top;
};

// CreateControls walks this table to make the labels and RetranslateControls walks it again to
// caption them. The enum value, not the row's position, selects the slot in inputLabels_, so the
// rows may stand in any order.
constexpr InputLabelPlace kInputLabels[] = {
    {zyk::InputLabel::PrimaryDiameterRow, 13, 20}, {zyk::InputLabel::PrimaryFocalRow, 13, 44},
    {zyk::InputLabel::MinorAxisRow, 13, 68},       {zyk::InputLabel::DistanceARow, 13, 120},
    {zyk::InputLabel::StockSizes, 13, 81},         {zyk::InputLabel::DistanceBRow, 13, 162},
    {zyk::InputLabel::DistanceCRow, 13, 188},      {zyk::InputLabel::ChamferHint, 13, 94},
    {zyk::InputLabel::DistanceAParts, 13, 136},    {zyk::InputLabel::EyepieceRow, 13, 219},
};

// DistanceA is right-justified: its right edge stays at 287 + 55.
constexpr int kLabel26Right = 342;
// The same top as the DistanceAParts label, so that the value stands on that label's line.
constexpr int kLabel26Top = 136;

// Each row sets exactly one of caption and result. RetranslateControls hands caption to QTr
// whenever result is empty, so a row with neither would pass it a null pointer.
struct ResultRow {
    int top;
    const char* label;
    const char* caption;  // a note's French text; a result row takes its caption from the core
    std::optional<zyk::Caption> result;
};

// Left edge of the value column. Row labels start at 13, which leaves a caption 268 - 13 = 255
// pixels before it reaches the value.
constexpr int kResultLeft = 268;

// The order counts: rowLabels_ is filled in this order, and RetranslateControls pairs
// rowLabels_[i] with row i. Rows may be added or moved here as long as both loops keep walking the
// whole table.
const ResultRow kResultRows[] = {
    {20, "Label15", nullptr, zyk::Caption::FocalRatio},
    {33, "Label5", nullptr, zyk::Caption::SphereSagitta},
    {46, "Label13", nullptr, zyk::Caption::ParaboloidSagitta},
    {59, "Label24", nullptr, zyk::Caption::FocusTolerance},
    {78, "Label11", nullptr, zyk::Caption::MajorAxis},
    {91, "label6", nullptr, zyk::Caption::Obstruction},
    {111, "Label7", nullptr, zyk::Caption::FullLightDiameter},
    {124, "Label8", nullptr, zyk::Caption::FullLightAngle},
    {137, "Label12", N_("(/ miroir secondaire sans l'obstruction éventuelle du tube ou autre)"),
     std::nullopt},
    {156, "Label20", nullptr, zyk::Caption::AiryDiameter},
    {169, "Label14", nullptr, zyk::Caption::ComaLength},
    {189, "Label9", nullptr, zyk::Caption::SecondaryOffset},
    {202, "Label10", N_("(vers le miroir primaire et à l'opposé du porte-oculaire)"), std::nullopt},
    {221, "Label19", nullptr, zyk::Caption::BaffleDiameter},
    {241, "Label21", nullptr, zyk::Caption::FocuserDiameter},
    {261, "Label31", nullptr, zyk::Caption::FocusTravel},
    {281, "Label17", nullptr, zyk::Caption::MagnificationAndPupil},
    {301, "Label28", nullptr, zyk::Caption::TrueField},
    {321, "Label29", nullptr, zyk::Caption::EdgeIllumination},
    // xgettext:no-c-format
    {336, "Label30", N_("(= vignetage - en visuel , 70% est acceptable)"), std::nullopt},
};

// An empty answer leaves the label with the background of its group box. DistanceA is not handled
// here because it is no row of kResultRows; CreateControls colours it directly.
std::optional<QColor> ResultBackground(zyk::Caption caption) {
    switch (caption) {
        case zyk::Caption::FullLightDiameter:
        case zyk::Caption::FullLightAngle:
            return clYellow;
        case zyk::Caption::BaffleDiameter:
        case zyk::Caption::FocuserDiameter:
        case zyk::Caption::FocusTravel:
            return clFuchsia;
        default:
            return std::nullopt;
    }
}

// A label's own background, exactly as wide as its text.
void PaintBackground(QWidget* widget, const QColor& colour) {
    // Working on a copy of the widget's palette keeps its other colours, the text colour among
    // them.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    // Without this a child label leaves its background to the parent, and the colour set above
    // would not show.
    widget->setAutoFillBackground(true);
}

// "MS Sans Serif" 8 points where it exists, else Liberation Sans at the same 11 pixels, so that
// label widths are the same on every machine. Liberation Sans runs about 5 % wider than the
// design font; tracked 5 % tighter, the longest captions still end before the result column.
QFont WindowFont() {
    // The font database needs the application object, so this choice cannot be moved into a
    // namespace-scope constant, which would be set up before main.
    const bool hasDesignFont = QFontDatabase::families().contains(QStringLiteral("MS Sans Serif"));
    QFont font(hasDesignFont ? QStringLiteral("MS Sans Serif") : QStringLiteral("Liberation Sans"));
    // Pixels, not points, because the tables above place everything in pixels: a size in points
    // would grow with the screen's resolution and overrun them. At 96 dots per inch, 8 points are
    // 8 * 96 / 72 = 10.67, rounded to 11.
    font.setPixelSize(11);
    // 100 would be the font's normal spacing. A caption 200 pixels wide in the design font takes
    // about 210 in the wider one, and 210 * 0.95 = 199.5 brings it back.
    if (!hasDesignFont) font.setLetterSpacing(QFont::PercentageSpacing, 95);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    return font;
}

// Returns the widget under its own type, so that a call can create, place and store it in one
// expression. The widget belongs to the parent given to its constructor, not to the caller.
template <class Widget>
Widget* Place(Widget* widget, const Box& box) {
    widget->setObjectName(QString::fromUtf8(box.name));
    widget->setGeometry(box.left, box.top, box.width, box.height);
    return widget;
}

// The title stays empty until RetranslateControls sets it.
QGroupBox* MakeGroupBox(QWidget* parent, const Box& box) {
    return Place(new QGroupBox(parent), box);
}

QPushButton* MakeButton(QWidget* parent, const Box& box) {
    auto* button = Place(new QPushButton(parent), box);
    // Neither button is a default button: Enter in a field does not press one.
    button->setAutoDefault(false);
    button->setDefault(false);
    // Focus by Tab as well as by click: Tab skips a widget that does not accept it, which would
    // break the chain laid by SetTabOrder.
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

// Makes a field with its default text already in it. The name and the text both come from the
// core, keyed by the field, so neither is repeated in the tables here.
QLineEdit* MakeEdit(QWidget* parent, const EditPlace& place) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(Utf8(zyk::FieldName(place.field)));
    edit->setGeometry(place.left, place.top, place.width, kEditHeight);
    edit->setText(Utf8(zyk::DefaultText(place.field)));
    // setText leaves the cursor at the end, where a text longer than the field would show only its
    // tail; at 0 its beginning is visible.
    edit->setCursorPosition(0);
    return edit;
}

// Only the top-left corner is given: the label takes its size from its caption, and the left
// anchor makes it grow to the right.
AutoSizeLabel* MakeLabel(QWidget* parent, std::string_view name, int left, int top) {
    return new AutoSizeLabel(parent, Utf8(name), left, top, AutoSizeLabel::Anchor::Left);
}

// Qt takes the last parentheses as the pattern to match, while "(.zyk)" before them is plain text
// for the user. A translation has to keep "(*.zyk)" at the end.
constexpr const char* kZykFilter = N_("Fichier ZYK (.zyk) (*.zyk)");

}  // namespace

// Builds the client area from the tables above. Every widget gets a Qt parent that deletes it, so
// the members are plain pointers that own nothing. Fields and values get their first text here;
// titles, buttons and row labels stay blank until RetranslateControls. That method and SetTabOrder
// use these pointers unchecked, so this one has to run before both.
void MainWindow::CreateControls() {
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    // The designed client area is the least it may be; a larger window only adds empty space
    // on the right and below, as every control keeps its place from the top-left corner.
    client_->setMinimumSize(807, 616);
    // Set on client_, so the controls inside inherit it while the menu bar, which is not its
    // child, keeps its own font.
    client_->setFont(WindowFont());
    // The window's colour is the button face, as are the group boxes that take it.
    QPalette palette = client_->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    palette.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::WindowText));
    client_->setPalette(palette);
    client_->setAutoFillBackground(true);
    setCentralWidget(client_);

    // The group boxes come before their contents because they are the parents: the places in
    // kEdits, kInputLabels and kResultRows count from the box's corner, not from the window's.
    inputsBox_ = MakeGroupBox(client_, kInputsBox);
    resultsBox_ = MakeGroupBox(client_, kResultsBox);
    calculer = MakeButton(client_, kCalculer);
    annuler = MakeButton(client_, kAnnuler);
    designationBox_ = MakeGroupBox(client_, kDesignationBox);
    // Keeps the title and the field running from the left even where the desktop's layout runs
    // from right to left.
    designationBox_->setLayoutDirection(Qt::LeftToRight);

    // Created without a picture: RetranslateControls loads the one that suits the language and the
    // unit.
    diagram_ = Place(new QLabel(client_), kDiagram);
    diagram_->setScaledContents(true);  // stretched to the control, which is the picture's size

    for (const InputLabelPlace& place : kInputLabels)
        inputLabels_[static_cast<int>(place.label)] =
            MakeLabel(inputsBox_, zyk::InputLabelName(place.label), place.left, place.top);
    // The name goes to the right edge, not the left one: a longer value spreads to the left and
    // still ends at 342.
    auto* label26 = new AutoSizeLabel(inputsBox_, QStringLiteral("Label26"), kLabel26Right,
                                      kLabel26Top, AutoSizeLabel::Anchor::Right);
    PaintBackground(label26, clRed);
    label26->SetCaption(Utf8(zyk::InitialCaption(zyk::Caption::DistanceA)));
    // Kept with the result values although it stands in the inputs box, so that it is found by its
    // Caption like the others.
    captions_[static_cast<int>(zyk::Caption::DistanceA)] = label26;

    for (const EditPlace& place : kEdits)
        fields_[static_cast<int>(place.field)] = MakeEdit(inputsBox_, place);
    // Its parent is another box, but it shares the array, so a Field finds its edit wherever that
    // edit stands.
    fields_[static_cast<int>(kDesignation.field)] = MakeEdit(designationBox_, kDesignation);

    for (const ResultRow& row : kResultRows) {
        // Must stay ahead of the continue below: notes need an entry too, or each later caption
        // would land on the wrong label.
        rowLabels_.push_back(MakeLabel(resultsBox_, row.label, 13, row.top));
        if (!row.result) continue;
        auto* result = new AutoSizeLabel(resultsBox_, Utf8(zyk::CaptionName(*row.result)),
                                         kResultLeft, row.top, AutoSizeLabel::Anchor::Left);
        if (const auto colour = ResultBackground(*row.result)) PaintBackground(result, *colour);
        // The core's starting text. RetranslateControls rewrites row labels only and leaves these
        // values as they are.
        result->SetCaption(Utf8(zyk::InitialCaption(*row.result)));
        captions_[static_cast<int>(*row.result)] = result;
    }
}

// Builds the menus once. Most entries are created blank and named by RetranslateControls; those
// whose text is the same in every language get it here. The object names do not change with the
// language, so they can identify an action when its text cannot. The paper, language and unit
// choices start from the kept settings.
void MainWindow::CreateMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("mainMenu"));
    QMenu* fichier = fileMenu_ = bar->addMenu(QString());
    fichier->setObjectName(QStringLiteral("fileMenu"));
    openAction_ = fichier->addAction(QString());
    openAction_->setObjectName(QStringLiteral("openAction"));
    fichier->addSeparator()->setObjectName(QStringLiteral("N2"));
    saveAction_ = fichier->addAction(QString());
    saveAction_->setObjectName(QStringLiteral("saveAction"));
    saveAsAction_ = fichier->addAction(QString());
    saveAsAction_->setObjectName(QStringLiteral("saveAsAction"));
    fichier->addSeparator()->setObjectName(QStringLiteral("N3"));
    printSheetAction_ = fichier->addAction(QString());
    printSheetAction_->setObjectName(QStringLiteral("printSheetAction"));
    exportSheetAction_ = fichier->addAction(QString());
    exportSheetAction_->setObjectName(QStringLiteral("exportSheetAction"));
    paperMenu_ = fichier->addMenu(QString());
    paperMenu_->setObjectName(QStringLiteral("paperMenu"));
    // A submenu and the action that opens it are two objects, and both carry the name.
    paperMenu_->menuAction()->setObjectName(QStringLiteral("paperMenu"));
    // A QActionGroup is exclusive by default: checking one paper unchecks the other two. Language
    // and unit have groups of their own, so the three choices do not disturb each other.
    auto* papers = new QActionGroup(paperMenu_);
    // The list holds the addresses of the members, so that the loop can store each new action in
    // its member. Its order is the order in the menu.
    for (QAction** action : {&automaticPaperAction_, &a4PaperAction_, &letterPaperAction_}) {
        *action = paperMenu_->addAction(QString());
        (*action)->setCheckable(true);
        papers->addAction(*action);
    }
    automaticPaperAction_->setObjectName(QStringLiteral("automaticPaperAction"));
    a4PaperAction_->setObjectName(QStringLiteral("a4PaperAction"));
    letterPaperAction_->setObjectName(QStringLiteral("letterPaperAction"));
    // The sizes' own names, as print dialogs write them.
    a4PaperAction_->setText(QStringLiteral("A&4"));
    letterPaperAction_->setText(QStringLiteral("US &Letter"));
    // No kept paper checks the automatic entry, Letter checks its own, and any other value falls
    // to A4. setChecked does not emit triggered, so a handler on that signal does not run from
    // here.
    const std::optional<SheetPaper> paper = KeptPaper();
    (!paper                         ? automaticPaperAction_
     : *paper == SheetPaper::Letter ? letterPaperAction_
                                    : a4PaperAction_)
        ->setChecked(true);
    QAction* n1 = fichier->addSeparator();
    n1->setObjectName(QStringLiteral("N1"));
    n1->setEnabled(false);
    quitAction_ = fichier->addAction(QString());
    quitAction_->setObjectName(QStringLiteral("quitAction"));

    QMenu* divers = moreMenu_ = bar->addMenu(QString());
    divers->setObjectName(QStringLiteral("moreMenu"));
    chooseSecondaryAction_ = divers->addAction(QString());
    chooseSecondaryAction_->setObjectName(QStringLiteral("chooseSecondaryAction"));
    fieldIlluminationAction_ = divers->addAction(QString());
    fieldIlluminationAction_->setObjectName(QStringLiteral("fieldIlluminationAction"));
    planAction_ = divers->addAction(QString());
    planAction_->setObjectName(QStringLiteral("planAction"));
    myEyepiecesAction_ = divers->addAction(QString());
    myEyepiecesAction_->setObjectName(QStringLiteral("myEyepiecesAction"));
    aboutAction_ = divers->addAction(QString());
    aboutAction_->setObjectName(QStringLiteral("aboutAction"));

    // Named in both languages, so that a user who reads only one of them finds it.
    QMenu* langue = languageMenu_ = bar->addMenu(QStringLiteral("&Langue / Language"));
    langue->setObjectName(QStringLiteral("languageMenu"));
    auto* choices = new QActionGroup(langue);
    for (QAction** action : {&automaticLanguageAction_, &frenchAction_, &englishAction_}) {
        *action = langue->addAction(QString());
        (*action)->setCheckable(true);
        choices->addAction(*action);
    }
    automaticLanguageAction_->setObjectName(QStringLiteral("automaticLanguageAction"));
    frenchAction_->setObjectName(QStringLiteral("frenchAction"));
    englishAction_->setObjectName(QStringLiteral("englishAction"));
    // Each language's name in itself, as desktops write them.
    frenchAction_->setText(QStringLiteral("&Français"));
    englishAction_->setText(QStringLiteral("&English"));
    // The same scheme as for the paper: nothing kept means automatic, and a kept language other
    // than French checks English.
    const std::optional<zyk::Language> kept = KeptLanguage();
    (!kept                            ? automaticLanguageAction_
     : *kept == zyk::Language::French ? frenchAction_
                                      : englishAction_)
        ->setChecked(true);

    // Beside the language, named in both languages too.
    QMenu* unites = unitMenu_ = bar->addMenu(QStringLiteral("&Unités / Units"));
    unites->setObjectName(QStringLiteral("unitMenu"));
    auto* units = new QActionGroup(unites);
    for (QAction** action : {&automaticUnitAction_, &millimetreAction_, &inchAction_}) {
        *action = unites->addAction(QString());
        (*action)->setCheckable(true);
        units->addAction(*action);
    }
    automaticUnitAction_->setObjectName(QStringLiteral("automaticUnitAction"));
    millimetreAction_->setObjectName(QStringLiteral("millimetreAction"));
    inchAction_->setObjectName(QStringLiteral("inchAction"));
    // Nothing kept means automatic, and a kept unit other than the millimetre checks the inch.
    const std::optional<zyk::LengthUnit> unit = KeptUnit();
    (!unit                                  ? automaticUnitAction_
     : *unit == zyk::LengthUnit::Millimetre ? millimetreAction_
                                            : inchAction_)
        ->setChecked(true);
}

// Both dialogs are made once and belong to the window. Their filter is translated, so it is left
// to RetranslateControls, which uses both pointers and must therefore run after this.
void MainWindow::CreateDialogsAndTimer() {
    auto makeDialog = [&](const char* name, QFileDialog::AcceptMode mode) {
        auto* dialog = new QFileDialog(this);
        dialog->setObjectName(QString::fromUtf8(name));
        dialog->setAcceptMode(mode);
        // A name typed in the open dialog need not exist: opening it then reports the error.
        dialog->setFileMode(QFileDialog::AnyFile);
        // The list shows "Fichier ZYK (.zyk)", without the pattern Qt would append.
        dialog->setOption(QFileDialog::HideNameFilterDetails, true);
        // Completes a name typed without a suffix: "lune" becomes "lune.zyk".
        dialog->setDefaultSuffix(QStringLiteral("zyk"));
        dialog->setSizeGripEnabled(true);
        return dialog;
    };
    OpenDialog1 = makeDialog("OpenDialog1", QFileDialog::AcceptOpen);
    SaveDialog1 = makeDialog("SaveDialog1", QFileDialog::AcceptSave);
    // The option is a negative one: turned off, the dialog asks before an existing file is
    // replaced.
    SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite, false);

    displayTimer_ = new QTimer(this);
    displayTimer_->setObjectName(QStringLiteral("Timer1"));
    // One timeout for each start, 350 ms later; starting it again while it runs begins the wait
    // anew. It is only prepared here, not started.
    displayTimer_->setSingleShot(true);
    displayTimer_->setInterval(350);
}

// Writes every text that depends on the language or the unit onto the existing widgets, so it can
// be called again after either changes. The language in force and shown_ must already hold the new
// choice, and the controls, menus and dialogs must exist.
void MainWindow::RetranslateControls() {
    // The first element spells out the pair's type so that the list can be deduced; the other two
    // are converted to it. The pair holds a reference, so the Box constants are not copied.
    for (const auto& [widget, box] : {std::pair<QGroupBox*, const Box&>{inputsBox_, kInputsBox},
                                      {resultsBox_, kResultsBox},
                                      {designationBox_, kDesignationBox}})
        widget->setTitle(QTr(box.caption));
    const bool inches = shown_.unit == zyk::LengthUnit::Inch;
    // Replaces the millimetre title that the loop has just set.
    if (inches) inputsBox_->setTitle(QTr(kInputsBoxInInches));
    calculer->setText(QTr(kCalculer.caption));
    annuler->setText(QTr(kAnnuler.caption));
    for (const InputLabelPlace& place : kInputLabels)
        inputLabels_[static_cast<int>(place.label)]->SetCaption(
            Utf8(zyk::InputCaption(place.label, shown_)));
    // Distance A. is the sum of four boxes: each says which part it holds.
    const QString unitName = inches ? QTr("pouces") : QStringLiteral("mm");
    // The text is translated before %1 is filled in, so one catalogue entry serves both units: in
    // French, "L'épaisseur de la paroi du tube (%1)" ends in "(mm)" or "(pouces)".
    for (const auto& [field, part] :
         {std::pair<zyk::Field, const char*>{zyk::Field::TubeHalfInner,
                                             N_("La moitié du diamètre intérieur du tube (%1)")},
          {zyk::Field::TubeWall, N_("L'épaisseur de la paroi du tube (%1)")},
          {zyk::Field::FocuserHeight, N_("La hauteur du porte-oculaire rentré (%1)")},
          {zyk::Field::FocusMargin,
           N_("'x' : la marge de mise au point au-dessus du porte-oculaire rentré (%1)")}})
        fields_[static_cast<int>(field)]->setToolTip(QTr(part).arg(unitName));
    for (std::size_t i = 0; i < std::size(kResultRows); ++i) {
        const ResultRow& row = kResultRows[i];
        rowLabels_[i]->SetCaption(row.result ? Utf8(zyk::RowCaption(*row.result))
                                             : QTr(row.caption));
    }

    // The letter after each & is its key in the menu. Letters must stay distinct within one menu,
    // in a translation too; otherwise the key only moves between the entries that share it.
    fileMenu_->setTitle(QTr("&Fichier"));
    openAction_->setText(QTr("&Ouvrir ..."));
    saveAction_->setText(QTr("&Enregistrer"));
    saveAsAction_->setText(QTr("Enre&gistrer sous ..."));
    printSheetAction_->setText(QTr("&Imprimer la fiche ..."));
    exportSheetAction_->setText(QTr("E&xporter la fiche (PDF) ..."));
    paperMenu_->setTitle(QTr("&Papier de la fiche"));
    automaticPaperAction_->setText(QTr("&Automatique (selon la région)"));
    quitAction_->setText(QTr("&Quitter"));
    moreMenu_->setTitle(QTr("&Divers"));
    chooseSecondaryAction_->setText(QTr("&Choix du miroir secondaire ..."));
    fieldIlluminationAction_->setText(QTr("&Éclairement du champ ..."));
    planAction_->setText(QTr("&Plan du télescope ..."));
    myEyepiecesAction_->setText(QTr("Mes &oculaires ..."));
    aboutAction_->setText(QTr("&A propos ..."));
    automaticLanguageAction_->setText(QTr("&Automatique (langue du système)"));
    automaticUnitAction_->setText(QTr("&Automatique (selon la région)"));
    millimetreAction_->setText(QTr("&Millimètres"));
    inchAction_->setText(QTr("&Pouces"));

    for (QFileDialog* dialog : {OpenDialog1, SaveDialog1}) dialog->setNameFilter(QTr(kZykFilter));

    // The diagram's labels are part of the picture: each language and unit has its own
    // rendering.
    const bool english = zyk::CurrentLanguage() == zyk::Language::English;
    // Two choices give four pictures: English with inches loads diagram.en.in.jpg, French with
    // millimetres diagram.jpg.
    const QPixmap diagram(
        inches
            ? (english ? QStringLiteral(":/diagram.en.in.jpg") : QStringLiteral(":/diagram.in.jpg"))
            : (english ? QStringLiteral(":/diagram.en.jpg") : QStringLiteral(":/diagram.jpg")));
    // A picture that cannot be loaded gives a null pixmap; the one already shown then stays.
    if (!diagram.isNull()) diagram_->setPixmap(diagram);
}

// Links the widgets two by two, so the calls have to follow the order wanted. The fields and
// buttons must exist by now.
void MainWindow::SetTabOrder() {
    QWidget* previous = nullptr;
    auto chain = [&previous](QWidget* next) {
        // The first widget has nothing before it and is only remembered.
        if (previous) QWidget::setTabOrder(previous, next);
        previous = next;
    };
    // Follows kTabOrder, not the places on screen: from MinorAxis, Tab goes down to TubeHalfInner
    // and then back up to Chamfer, which stands beside MinorAxis.
    for (zyk::Field field : kTabOrder) chain(fields_[static_cast<int>(field)]);
    chain(calculer);
    chain(annuler);
    // Designation comes after both buttons, although it stands at the top of the window.
    chain(fields_[static_cast<int>(zyk::Field::Designation)]);
}

}  // namespace zyk::ui
