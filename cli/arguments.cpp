#include "arguments.h"

#include <stdexcept>

namespace zyk::cli {

Arguments ParseArguments(const std::vector<std::string>& args) {
    Arguments out;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--json") {
            out.json = true;
        } else if (arg == "--save") {
            if (i + 1 >= args.size())
                throw std::invalid_argument("--save attend un nom de fichier");
            out.saveFile = args[++i];
        } else if (arg.rfind("--save=", 0) == 0) {
            out.saveFile = arg.substr(7);
        } else if (arg.rfind("-", 0) == 0 && arg.find('=') == std::string::npos) {
            throw std::invalid_argument("option inconnue : " + arg);
        } else if (const size_t eq = arg.find('='); eq != std::string::npos) {
            const std::string name = arg.substr(0, eq);
            const auto field = FieldByName(name);
            if (!field) throw std::invalid_argument("champ inconnu : " + name);
            out.overrides.emplace_back(*field, arg.substr(eq + 1));
        } else if (!out.designFile) {
            out.designFile = arg;
        } else {
            throw std::invalid_argument("un seul fichier de conception à la fois : " + arg);
        }
    }
    return out;
}

const char* const kHelpText =
    R"(Usage : zyk-calc [FICHIER.zyk] [NOM=TEXTE ...] [--json] [--save FICHIER.zyk]

Calcule le champ de pleine lumière d'un télescope Newton exactement comme la fenêtre de ZYK
(bouton « Calculer ») et affiche les lignes de résultats telles que la fenêtre les montre.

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

FICHIER.zyk     charge d'abord les textes d'un fichier de conception, comme « Ouvrir »,
                puis applique les NOM=TEXTE et calcule.
--save F.zyk    après le calcul, enregistre les textes des champs dans F.zyk, comme
                « Enregistrer sous » (rien n'est écrit si les données sont refusées).
--json          un objet JSON : "label26" (la légende A.), "outcome" ("shown", "warned",
                "invalid", "too-small", "too-open", "error"), "messages" (chaque message
                affiché, dans l'ordre), "lines" (res1 ... res33 vers leur texte exact),
                "values" et "results" (chaque champ des enregistrements, nombres relus au
                même double près).
--help          cette aide.

Un calcul long affiche « Calcul en cours ... » sur la sortie d'erreur quand c'est un
terminal ; Ctrl-C l'interrompt.

Code de sortie : 0 résultats affichés (avec ou sans avertissement du tube), 1 conception
refusée ou calcul arrêté (ou enregistrement refusé), 2 ligne de commande incorrecte ou erreur,
130 calcul interrompu par Ctrl-C (« Calcul interrompu. » sur la sortie d'erreur ; rien n'est
affiché ni enregistré).
Les erreurs sont écrites sur la sortie d'erreur.
)";

}  // namespace zyk::cli
