// SPDX-License-Identifier: GPL-3.0-or-later
#include "help_text.h"

#include "translate.h"

namespace zyk::cli {

namespace {

// A paragraph a piece, so that a change of one option's text leaves the others' translations
// as they are.
const char* const kParagraphs[] = {
    N_(R"(Usage : zyk-calc [NOM=TEXTE ...] [--json] [--save FICHIER.zyk]
                 [--stock[=TAILLES]] [--illumination ANGLES] [--profile]
                 [--eyepieces F/A[/d=DIAPHRAGME][/y=Y],... [--travel MM]] [--bore MM]
                 [--lang fr|en] [--] [FICHIER.zyk]

Calcule le champ de pleine lumière d'un télescope Newton exactement comme la fenêtre de ZYK
(bouton « Calculer ») et affiche les lignes de résultats telles que la fenêtre les montre,
puis les cotes de construction (en mm, « — » pour celle qui ne s'applique pas à la
conception), puis les mêmes figures selon l'approximation du miroir mince qu'emploient la
plupart des autres calculateurs (le secondaire pris pour un disque perpendiculaire au
faisceau).

Les champs partent des textes par défaut de la fenêtre ; NOM=TEXTE remplace le texte d'un
champ, comme si on le tapait (point ou virgule comme séparateur décimal) :
  designation1t  désignation
  dia1t          diamètre du miroir primaire (mm)
  foc1t          focale du miroir primaire (mm)
  sec1t          petit axe du miroir secondaire (mm)
  chanf1t        chanfrein du miroir secondaire (mm)
  dist_fst1      diamètre intérieur du tube / 2 (mm)
  dist_fst2      épaisseur du tube (mm)
  dist_fst3      hauteur du porte-oculaire rentré (mm)
  dist_fst4      distance 'x' (mm)
  dist_aet       distance B. axe P.oc. / extrémité du tube (négative : baffle) (mm)
  dist_adt       distance C. secondaire / P.oc. (mm)
  foc1ot         focale de l'oculaire (mm)
  cha1at         champ apparent de l'oculaire (°)

)"),
    N_(R"(FICHIER.zyk     charge d'abord les textes d'un fichier de conception, comme « Ouvrir »,
                puis applique les NOM=TEXTE et calcule. Après « -- », chaque argument
                est un nom de fichier, même s'il commence par « - » ou contient « = ».
Une option qui attend une valeur la prend après « = » ou dans l'argument suivant
(--save=F.zyk ou --save F.zyk) ; --stock ne prend ses tailles qu'après « = ».
--save F.zyk    après le calcul, enregistre les textes des champs dans F.zyk, comme
                « Enregistrer sous » (rien n'est écrit si les données sont refusées).
)"),
    // xgettext:no-c-format
    N_(R"(--json          un objet JSON : "label26" (la légende A.), "outcome" ("shown", "warned",
                "invalid", "too-small", "too-open", "error"), "messages" (chaque message
                affiché, dans l'ordre), "lines" (res1 ... res33 vers leur texte exact),
                "values" et "results" (chaque champ des enregistrements, nombres relus au
                même double près ; null pour un nombre qui n'existe pas), puis, quand les
                résultats sont affichés, "build" : les cotes de construction en mm,
                "vertex_to_focuser_axis", "focuser_axis_to_tube_end",
                "focuser_axis_to_baffle", "vertex_to_tube_end", "vertex_to_baffle",
                "flat_centre_towards_primary", "flat_centre_away_from_focuser",
                "flat_centre_to_tube_end", "focal_plane_from_tube_axis",
                "tube_outer_diameter", "flat_major_axis" (null pour celles de l'extrémité
                du tube avec un baffle, et pour celles du baffle sans baffle), et "thin" :
                l'approximation du miroir mince des autres calculateurs
                ("full_light_diameter", 0 quand elle ne trouve aucun champ de pleine
                lumière, "offset", "edge_light" en %).
)"),
    // xgettext:no-c-format
    N_(R"(--stock[=T,...]  la table des miroirs secondaires du commerce : le calcul complet refait
                pour chaque petit axe (25 28 30 32 35 37 40 42 45 47 50 52 60 70 mm, ou
                les TAILLES données, séparées par des virgules, point décimal), avec le
                chanfrein du commerce (0.5 mm jusqu'à 60 mm, 1 mm au-delà), plus le petit
                axe et le chanfrein de la conception ; les autres champs restent ceux de la
                conception. En pouces (--units in) : les petits axes vendus en pouces
                (0.75 1.00 1.30 1.52 1.83 2.14 2.60 3.10 3.50 4.00 4.50 5.00 6.00), chacun
                avec le chanfrein de la conception. Une TAILLE peut être suivie de son
                chanfrein (2.6/0.02) et nommer son unité (66.04mm, 2.6in, 2.6").
                Une ligne par miroir, par petit axe croissant : ZYK, obstruction,
                décalage, grand axe, diamètres B. et C., lumière au bord du champ de
                l'oculaire, ou la raison de l'arrêt du calcul. Puis le plus petit miroir qui
                éclaire tout le champ de l'oculaire et le plus petit qui y garde 70 %.
                Avec --json : "rows" (par ligne "minor_axis" et "chamfer" tels que listés
                ou tapés, "minor_axis_mm" et "chamfer_mm" en mm, "own", "outcome",
                "messages", "lines" comme un calcul --json seul), "smallest_full" et
                "smallest_70" (le "minor_axis" choisi, ou null).
)"),
    // xgettext:no-c-format
    N_(R"(--illumination A,...
                après le calcul, l'éclairement du champ tracé rayon par rayon pour chaque
                angle A (degrés sur le ciel, point décimal, séparés par des virgules) :
                rayon du champ (F·tan A, mm), lumière en % vers l'ouverture du tube, vers
                le miroir primaire, en latéral, et le modèle du panneau (sa lumière au
                bord du champ pour un champ réel de 2·A) et celui du miroir mince. Avec
                --json : "illumination", par angle "angle", "radius_mm", "open_end",
                "primary", "across", "panel_model", "thin".
)"),
    // xgettext:no-c-format
    N_(R"(--profile       la courbe entière, du centre à 1,5 fois le bord du champ de l'oculaire
                (ou jusqu'où toutes les directions passent sous 40 %), puis par direction
                le rayon où la lumière passe sous 100, 90, 75, 70 et 50 %, et la lumière
                minimale et moyenne sur le bord du champ de l'oculaire. Avec --json :
                "profile", "contours" (par direction et niveau "direction", "level",
                "found", "angle", "radius_mm", "arc_minutes") et "edge" ("angle",
                "least", "least_azimuth", "mean", "panel").
                Rien de plus n'est écrit quand le calcul s'arrête.
)"),
    // xgettext:no-c-format
    N_(R"(--eyepieces F/A[/d=DIAPHRAGME][/y=Y],...
                vos oculaires (point décimal, séparés par des virgules) : focale F (mm),
                champ apparent A (°), en option le diamètre du diaphragme de champ (mm)
                et 'y' (mm, position du foyer de l'oculaire par rapport à son épaulement,
                0 par défaut ; -25 pour l'oculaire de la ligne « Distance (D.) de réglage
                maxi. »). Après le calcul, pour chacun : grossissement et pupille de sortie
                comme le panneau, champ réel (A / grossissement, ou 2·atan(d / 2F) avec un
                diaphragme) et rayon du champ au foyer, lumière au bord selon le panneau
                (le chiffre et le texte que le panneau montrerait avec cet oculaire),
                lumière tracée au bord (minimum, sa direction, moyenne) et moyenne sur
                toute la surface du champ, avec leur perte en magnitudes
                (-2,5·log10(lumière / 100)), et la course de mise au point nécessaire
                'x' - y (« impossible » avec les mm manquants quand elle est négative,
                « course insuffisante » quand elle dépasse --travel). Avec --json :
                "eyepieces", par oculaire "focal", "apparent_field", "field_stop" (null
                sans diaphragme), "y", "magnification", "exit_pupil", "true_field",
                "field_radius_mm", "panel_edge", "panel_text", "edge_least",
                "edge_least_azimuth", "edge_mean", "field_mean", "edge_loss_mag",
                "field_loss_mag" (null sans lumière), "travel_needed", "focus" ("ok",
                "too-far-in", "too-far-out", ou null si la course est inconnue).
                Avec --stock : les choix valent pour chaque oculaire de la liste, chaque
                ligne gagne la lumière du champ ("field_light" : la lumière tracée moyenne
                sur le champ de l'oculaire le plus large, fois 1 - (s/D)², en % d'un
                miroir sans obstruction) et le miroir qui en donne le plus ("most_light").
)"),
    N_(R"(--travel MM     la course du porte-oculaire (mm), avec --eyepieces.
)"),
    N_(R"(--bore MM       le diamètre intérieur libre du tube de tirage du porte-oculaire (mm, point
                ou virgule décimale) : son extrémité intérieure, à C. de l'axe du tube quand
                il est rentré, à C. + ('x' - y) pour un oculaire dont le foyer est à y de
                son épaulement (y = 0 pour l'oculaire de la conception ; à C. quand 'x' - y
                est négatif), coupe aussi les rayons tracés par --illumination, --profile,
                --eyepieces et --stock (dont --stock seul pèse alors la lumière du champ de
                l'oculaire de la conception). Son ombre sur la lumière incidente, quand il
                dépasse dans le tube (C. inférieur au rayon intérieur du tube), n'est pas
                tracée. Le texte donne aussi, pour chaque oculaire, l'extrémité intérieure
                et le diamètre nécessaire pour ne rien couper de la lumière que laissent
                passer le secondaire et le tube (le rayon tracé le plus éloigné de l'axe du
                porte-oculaire sur tout le champ, arrondi au 0,01 mm supérieur). Avec --json :
                "focuser" ("bore", "inner_end_racked_in", "protrudes_mm" : de combien le
                porte-oculaire rentré dépasse dans le tube, 0 sinon), par oculaire
                "drawtube_end" et "bore_needed", et dans "edge" de --profile
                "drawtube_end" et "bore_needed" pour l'oculaire de la conception.
)"),
    N_(R"(--lang fr|en    la langue des textes : fr (français) ou en (anglais). Sans --lang, celle
                de l'environnement comme gettext la lit (LANGUAGE, LC_ALL, LC_MESSAGES,
                LANG) : le français sous les locales C et POSIX et sous toute locale
                française, l'anglais sous toute autre. En JSON, "messages" et "lines"
                suivent la langue ; les noms des membres et les autres valeurs jamais.
)"),
    N_(R"(--units mm|in   l'unité des longueurs du télescope : mm (par défaut) ou in (pouces).
                NOM=TEXTE, --travel et --bore se lisent dans cette unité ; un texte peut
                nommer la sienne (10in, 10 in, 10", 254mm). Un pouce vaut exactement
                25,4 mm : 1.83 in se lit comme 46.482 mm. Les lignes de texte écrivent les
                longueurs dans l'unité, avec une décimale de plus en pouces ; la focale, le
                diaphragme et 'y' de l'oculaire et la pupille de sortie restent en mm. En
                JSON les nombres restent en mm ; "units": "in" s'ajoute avec --units in.
)"),
    N_(R"(--help          cette aide.
--version       la version et la licence du programme.

)"),
    N_(R"(Un calcul long affiche « Calcul en cours ... » sur la sortie d'erreur quand c'est un
terminal ; Ctrl-C l'interrompt.

Code de sortie : 0 résultats affichés (avec ou sans avertissement du tube), 1 conception
refusée ou calcul arrêté (ou enregistrement refusé), 2 ligne de commande incorrecte ou erreur,
130 calcul interrompu par Ctrl-C (« Calcul interrompu. » sur la sortie d'erreur ; rien n'est
affiché ni enregistré).
Les erreurs sont écrites sur la sortie d'erreur.
)"),
};

}  // namespace

// Translates the paragraphs at each call, not when the array is set up: N_ only marks a string for
// extraction. The language must therefore be chosen first, as main does, from the environment and
// then from --lang, so "--lang en --help" prints English. A command line that ParseArguments
// refuses with std::invalid_argument ends before this is reached. The text also spells out JSON
// member names that other files write, such as "found" and "arc_minutes" from ProfileJson; rename
// one there and its paragraph here has to follow.
std::string HelpText() {
    // Nothing is put before, between or after the pieces, and main prints the result as it is, so
    // each paragraph carries its own line ends. The --travel piece ends with one newline and
    // --bore follows on the next line; the --version piece ends with two, which leaves a blank
    // line before the closing part. A translation has to keep the same ending, or the next option
    // runs on from the last line of its neighbour.
    std::string text;
    // The array's order is the printed order, and a new paragraph is picked up without a count to
    // change. With gettext the whole paragraph is the key to its translation: altering even one
    // space in it makes the lookup miss, and that piece comes out in French until the catalogue
    // follows. No paragraph may be empty, because gettext answers an empty key with the
    // catalogue's header.
    for (const char* paragraph : kParagraphs) text += Tr(paragraph);
    // Returned without passing through Format, so a percent sign is written once, as in "70 %",
    // where the heading in IlluminationText needs "%%". The no-c-format notes above tell xgettext
    // the same, so that a paragraph with a percent sign is not marked and checked as a printf
    // format. Line breaks are not worked out here either: the paragraphs are wrapped and indented
    // by hand, and each translation brings its own wrapping.
    return text;
}

}  // namespace zyk::cli
