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

#include "design_rows.h"
#include "drawing/texts.h"
#include "main_window/auto_size_label.h"
#include "main_window/main_window.h"
#include "settings/settings.h"
#include "translate.h"

namespace zyk::ui {

namespace {

const QColor clRed(255, 0, 0);
const QColor clYellow(255, 255, 0);
const QColor clFuchsia(255, 0, 255);

constexpr int kEditHeight = 21;

struct Box {
    const char* name;
    int left, top, width, height;
    const char* caption;  // French; translated where it is shown
};

constexpr Box kGroupBox1{"GroupBox1", 7,   5,
                         354,         244, N_("Données ... (en mm)  -  (P.oc. = porte-oculaire) ")};
constexpr Box kGroupBox2{
    "GroupBox2", 7,   255,
    354,         354, N_("Résultats ...     (Diamètre moyen de la Lune = 0.52° soit 31.5') ")};
constexpr Box kGroupBox3{"GroupBox3", 376, 8, 425, 38, N_("Désignation ...")};
constexpr Box kCalculer{"calculer", 367, 576, 202, 33, N_("Calculer")};
constexpr Box kAnnuler{"annuler", 592, 576, 209, 33, N_("Quitter")};
constexpr Box kImage1{"Image1", 366, 56, 436, 510, ""};

struct EditPlace {
    zyk::Field field;
    int left, top, width;
};

// In GroupBox1, except designation1t (GroupBox3).
constexpr EditPlace kEdits[] = {
    {zyk::Field::dia1t, 279, 16, 66},      {zyk::Field::foc1t, 279, 44, 66},
    {zyk::Field::sec1t, 279, 81, 33},      {zyk::Field::chanf1t, 317, 81, 27},
    {zyk::Field::dist_fst1, 184, 114, 40}, {zyk::Field::dist_fst2, 230, 114, 34},
    {zyk::Field::dist_fst3, 270, 114, 34}, {zyk::Field::dist_fst4, 310, 114, 34},
    {zyk::Field::dist_aet, 279, 157, 66},  {zyk::Field::dist_adt, 279, 184, 66},
    {zyk::Field::foc1ot, 280, 216, 30},    {zyk::Field::cha1at, 315, 216, 30},
};
constexpr EditPlace kDesignation{zyk::Field::designation1t, 0, 16, 425};

// Tab order of the fields of GroupBox1; designation1t is the only field of GroupBox3.
constexpr zyk::Field kTabOrder[] = {
    zyk::Field::dia1t,     zyk::Field::foc1t,     zyk::Field::sec1t,    zyk::Field::dist_fst1,
    zyk::Field::chanf1t,   zyk::Field::dist_aet,  zyk::Field::dist_adt, zyk::Field::dist_fst2,
    zyk::Field::dist_fst3, zyk::Field::dist_fst4, zyk::Field::cha1at,   zyk::Field::foc1ot,
};

struct InputLabelPlace {
    zyk::InputLabel label;
    int left, top;
};

constexpr InputLabelPlace kInputLabels[] = {
    {zyk::InputLabel::Label1, 13, 20},   {zyk::InputLabel::Label2, 13, 44},
    {zyk::InputLabel::Label3, 13, 68},   {zyk::InputLabel::Label4, 13, 120},
    {zyk::InputLabel::Label16, 13, 81},  {zyk::InputLabel::Label18, 13, 162},
    {zyk::InputLabel::Label22, 13, 188}, {zyk::InputLabel::Label23, 13, 94},
    {zyk::InputLabel::Label25, 13, 136}, {zyk::InputLabel::Label27, 13, 219},
};

// Label26 is right-justified: its right edge stays at 287 + 55.
constexpr int kLabel26Right = 342;
constexpr int kLabel26Top = 136;

struct ResultRow {
    int top;
    const char* label;
    const char* caption;  // a note's French text; a result row takes its caption from the core
    std::optional<zyk::Caption> result;
};

constexpr int kResultLeft = 268;

const ResultRow kResultRows[] = {
    {20, "Label15", nullptr, zyk::Caption::res10},
    {33, "Label5", nullptr, zyk::Caption::res1},
    {46, "Label13", nullptr, zyk::Caption::res7},
    {59, "Label24", nullptr, zyk::Caption::res13},
    {78, "Label11", nullptr, zyk::Caption::res6},
    {91, "label6", nullptr, zyk::Caption::res2},
    {111, "Label7", nullptr, zyk::Caption::res3},
    {124, "Label8", nullptr, zyk::Caption::res4},
    {137, "Label12", N_("(/ miroir secondaire sans l'obstruction éventuelle du tube ou autre)"),
     std::nullopt},
    {156, "Label20", nullptr, zyk::Caption::res8},
    {169, "Label14", nullptr, zyk::Caption::res9},
    {189, "Label9", nullptr, zyk::Caption::res5},
    {202, "Label10", N_("(vers le miroir primaire et à l'opposé du porte-oculaire)"), std::nullopt},
    {221, "Label19", nullptr, zyk::Caption::res11},
    {241, "Label21", nullptr, zyk::Caption::res12},
    {261, "Label31", nullptr, zyk::Caption::res33},
    {281, "Label17", nullptr, zyk::Caption::res32},
    {301, "Label28", nullptr, zyk::Caption::res30},
    {321, "Label29", nullptr, zyk::Caption::res31},
    // xgettext:no-c-format
    {336, "Label30", N_("(= vignetage - en visuel , 70% est acceptable)"), std::nullopt},
};

std::optional<QColor> ResultBackground(zyk::Caption caption) {
    switch (caption) {
        case zyk::Caption::res3:
        case zyk::Caption::res4:
            return clYellow;
        case zyk::Caption::res11:
        case zyk::Caption::res12:
        case zyk::Caption::res33:
            return clFuchsia;
        default:
            return std::nullopt;
    }
}

// A label's own background, exactly as wide as its text.
void PaintBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// "MS Sans Serif" 8 points where it exists, else Liberation Sans at the same 11 pixels, so that
// label widths are the same on every machine. Liberation Sans runs about 5 % wider than the
// design font; tracked 5 % tighter, the longest captions still end before the result column.
QFont WindowFont() {
    const bool hasDesignFont = QFontDatabase::families().contains(QStringLiteral("MS Sans Serif"));
    QFont font(hasDesignFont ? QStringLiteral("MS Sans Serif") : QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    if (!hasDesignFont) font.setLetterSpacing(QFont::PercentageSpacing, 95);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    return font;
}

template <class Widget>
Widget* Place(Widget* widget, const Box& box) {
    widget->setObjectName(QString::fromUtf8(box.name));
    widget->setGeometry(box.left, box.top, box.width, box.height);
    return widget;
}

QGroupBox* MakeGroupBox(QWidget* parent, const Box& box) {
    return Place(new QGroupBox(parent), box);
}

QPushButton* MakeButton(QWidget* parent, const Box& box) {
    auto* button = Place(new QPushButton(parent), box);
    // Neither button is a default button: Enter in a field does not press one.
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

QLineEdit* MakeEdit(QWidget* parent, const EditPlace& place) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(Utf8(zyk::FieldName(place.field)));
    edit->setGeometry(place.left, place.top, place.width, kEditHeight);
    edit->setText(Utf8(zyk::DefaultText(place.field)));
    edit->setCursorPosition(0);
    return edit;
}

AutoSizeLabel* MakeLabel(QWidget* parent, std::string_view name, int left, int top) {
    return new AutoSizeLabel(parent, Utf8(name), left, top, AutoSizeLabel::Anchor::Left);
}

constexpr const char* kZykFilter = N_("Fichier ZYK (.zyk) (*.zyk)");

}  // namespace

void TForm2::CreateControls() {
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    // The designed client area is the least it may be; a larger window only adds empty space
    // on the right and below, as every control keeps its place from the top-left corner.
    client_->setMinimumSize(807, 616);
    client_->setFont(WindowFont());
    // The window's colour is the button face, as are the group boxes that take it.
    QPalette palette = client_->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    palette.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::WindowText));
    client_->setPalette(palette);
    client_->setAutoFillBackground(true);
    setCentralWidget(client_);

    GroupBox1 = MakeGroupBox(client_, kGroupBox1);
    GroupBox2 = MakeGroupBox(client_, kGroupBox2);
    calculer = MakeButton(client_, kCalculer);
    annuler = MakeButton(client_, kAnnuler);
    GroupBox3 = MakeGroupBox(client_, kGroupBox3);
    GroupBox3->setLayoutDirection(Qt::LeftToRight);

    Image1 = Place(new QLabel(client_), kImage1);
    Image1->setScaledContents(true);  // stretched to the control, which is the picture's size

    for (const InputLabelPlace& place : kInputLabels)
        inputLabels_[static_cast<int>(place.label)] =
            MakeLabel(GroupBox1, zyk::InputLabelName(place.label), place.left, place.top);
    auto* label26 = new AutoSizeLabel(GroupBox1, QStringLiteral("Label26"), kLabel26Right,
                                      kLabel26Top, AutoSizeLabel::Anchor::Right);
    PaintBackground(label26, clRed);
    label26->SetCaption(Utf8(zyk::InitialCaption(zyk::Caption::Label26)));
    captions_[static_cast<int>(zyk::Caption::Label26)] = label26;

    for (const EditPlace& place : kEdits)
        fields_[static_cast<int>(place.field)] = MakeEdit(GroupBox1, place);
    fields_[static_cast<int>(kDesignation.field)] = MakeEdit(GroupBox3, kDesignation);

    for (const ResultRow& row : kResultRows) {
        rowLabels_.push_back(MakeLabel(GroupBox2, row.label, 13, row.top));
        if (!row.result) continue;
        auto* result = new AutoSizeLabel(GroupBox2, Utf8(zyk::CaptionName(*row.result)),
                                         kResultLeft, row.top, AutoSizeLabel::Anchor::Left);
        if (const auto colour = ResultBackground(*row.result)) PaintBackground(result, *colour);
        result->SetCaption(Utf8(zyk::InitialCaption(*row.result)));
        captions_[static_cast<int>(*row.result)] = result;
    }
}

void TForm2::CreateMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* fichier = Fichier1 = bar->addMenu(QString());
    fichier->setObjectName(QStringLiteral("Fichier1"));
    Ouvrir1 = fichier->addAction(QString());
    Ouvrir1->setObjectName(QStringLiteral("Ouvrir1"));
    fichier->addSeparator()->setObjectName(QStringLiteral("N2"));
    Enregistrer1 = fichier->addAction(QString());
    Enregistrer1->setObjectName(QStringLiteral("Enregistrer1"));
    Enregistrersous1 = fichier->addAction(QString());
    Enregistrersous1->setObjectName(QStringLiteral("Enregistrersous1"));
    fichier->addSeparator()->setObjectName(QStringLiteral("N3"));
    Imprimerfiche1 = fichier->addAction(QString());
    Imprimerfiche1->setObjectName(QStringLiteral("Imprimerfiche1"));
    Exporterfiche1 = fichier->addAction(QString());
    Exporterfiche1->setObjectName(QStringLiteral("Exporterfiche1"));
    QAction* n1 = fichier->addSeparator();
    n1->setObjectName(QStringLiteral("N1"));
    n1->setEnabled(false);
    Quitter1 = fichier->addAction(QString());
    Quitter1->setObjectName(QStringLiteral("Quitter1"));

    QMenu* divers = Divers1 = bar->addMenu(QString());
    divers->setObjectName(QStringLiteral("Divers1"));
    Choixsecondaire1 = divers->addAction(QString());
    Choixsecondaire1->setObjectName(QStringLiteral("Choixsecondaire1"));
    Eclairement1 = divers->addAction(QString());
    Eclairement1->setObjectName(QStringLiteral("Eclairement1"));
    Plan1 = divers->addAction(QString());
    Plan1->setObjectName(QStringLiteral("Plan1"));
    Mesoculaires1 = divers->addAction(QString());
    Mesoculaires1->setObjectName(QStringLiteral("Mesoculaires1"));
    Apropos1 = divers->addAction(QString());
    Apropos1->setObjectName(QStringLiteral("Apropos1"));

    // Named in both languages, so that a user who reads only one of them finds it.
    QMenu* langue = Langue1 = bar->addMenu(QStringLiteral("&Langue / Language"));
    langue->setObjectName(QStringLiteral("Langue1"));
    auto* choices = new QActionGroup(langue);
    for (QAction** action : {&Automatique1, &Francais1, &English1}) {
        *action = langue->addAction(QString());
        (*action)->setCheckable(true);
        choices->addAction(*action);
    }
    Automatique1->setObjectName(QStringLiteral("Automatique1"));
    Francais1->setObjectName(QStringLiteral("Francais1"));
    English1->setObjectName(QStringLiteral("English1"));
    // Each language's name in itself, as desktops write them.
    Francais1->setText(QStringLiteral("&Français"));
    English1->setText(QStringLiteral("&English"));
    const std::optional<zyk::Language> kept = KeptLanguage();
    (!kept                            ? Automatique1
     : *kept == zyk::Language::French ? Francais1
                                      : English1)
        ->setChecked(true);
}

void TForm2::CreateDialogsAndTimer() {
    auto makeDialog = [&](const char* name, QFileDialog::AcceptMode mode) {
        auto* dialog = new QFileDialog(this);
        dialog->setObjectName(QString::fromUtf8(name));
        dialog->setAcceptMode(mode);
        // A name typed in the open dialog need not exist: opening it then reports the error.
        dialog->setFileMode(QFileDialog::AnyFile);
        // The list shows "Fichier ZYK (.zyk)", without the pattern Qt would append.
        dialog->setOption(QFileDialog::HideNameFilterDetails, true);
        dialog->setDefaultSuffix(QStringLiteral("zyk"));
        dialog->setSizeGripEnabled(true);
        return dialog;
    };
    OpenDialog1 = makeDialog("OpenDialog1", QFileDialog::AcceptOpen);
    SaveDialog1 = makeDialog("SaveDialog1", QFileDialog::AcceptSave);
    SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite, false);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(350);
}

void TForm2::RetranslateControls() {
    for (const auto& [widget, box] : {std::pair<QGroupBox*, const Box&>{GroupBox1, kGroupBox1},
                                      {GroupBox2, kGroupBox2},
                                      {GroupBox3, kGroupBox3}})
        widget->setTitle(QTr(box.caption));
    calculer->setText(QTr(kCalculer.caption));
    annuler->setText(QTr(kAnnuler.caption));
    for (const InputLabelPlace& place : kInputLabels)
        inputLabels_[static_cast<int>(place.label)]->SetCaption(
            Utf8(zyk::InputCaption(place.label)));
    for (std::size_t i = 0; i < std::size(kResultRows); ++i) {
        const ResultRow& row = kResultRows[i];
        rowLabels_[i]->SetCaption(row.result ? Utf8(zyk::RowCaption(*row.result))
                                             : QTr(row.caption));
    }

    Fichier1->setTitle(QTr("&Fichier"));
    Ouvrir1->setText(QTr("&Ouvrir ..."));
    Enregistrer1->setText(QTr("&Enregistrer"));
    Enregistrersous1->setText(QTr("Enre&gistrer sous ..."));
    Imprimerfiche1->setText(QTr("&Imprimer la fiche ..."));
    Exporterfiche1->setText(QTr("E&xporter la fiche (PDF) ..."));
    Quitter1->setText(QTr("&Quitter"));
    Divers1->setTitle(QTr("&Divers"));
    Choixsecondaire1->setText(QTr("&Choix du miroir secondaire ..."));
    Eclairement1->setText(QTr("&Éclairement du champ ..."));
    Plan1->setText(QTr("&Plan du télescope ..."));
    Mesoculaires1->setText(QTr("Mes &oculaires ..."));
    Apropos1->setText(QTr("&A propos ..."));
    Automatique1->setText(QTr("&Automatique (langue du système)"));

    for (QFileDialog* dialog : {OpenDialog1, SaveDialog1}) dialog->setNameFilter(QTr(kZykFilter));

    // The diagram's labels are part of the picture: each language has its own rendering.
    const QPixmap diagram(zyk::CurrentLanguage() == zyk::Language::English
                              ? QStringLiteral(":/diagram.en.jpg")
                              : QStringLiteral(":/diagram.jpg"));
    if (!diagram.isNull()) Image1->setPixmap(diagram);
}

void TForm2::SetTabOrder() {
    QWidget* previous = nullptr;
    auto chain = [&previous](QWidget* next) {
        if (previous) QWidget::setTabOrder(previous, next);
        previous = next;
    };
    for (zyk::Field field : kTabOrder) chain(fields_[static_cast<int>(field)]);
    chain(calculer);
    chain(annuler);
    chain(fields_[static_cast<int>(zyk::Field::designation1t)]);
}

}  // namespace zyk::ui
