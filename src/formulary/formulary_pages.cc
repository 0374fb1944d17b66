/*
 * Holds the fixed French text of a formulary on loudspeakers as compile-time tables, with two
 * functions to reach it. Small helpers pair a piece of text with a color, Row places up to three
 * such pieces at a row and column, and arrays of rows make up pages. Each page also says what
 * follows it, another page or the return to the formulary. kTopics gathers the pages under a key
 * and a title, and callers get at them through FormularyTopics for the whole list or FindTopic for
 * one key. Nothing here changes at run time, so there is no order of calls to respect.
 */
#include "formulary/formulary_pages.h"

namespace kaldorex::formulary {
namespace {

// Serves for titles and also inside a sentence for the term being defined, as with "Rcc " and
// "Qts, " on the driver pages. The three helpers differ only in the color they set, so replacing
// one by another changes neither the wording nor the position of a row.
constexpr TextRun Heading(std::string_view text) {
  return {kHeadingColor, text};
}
// Affects the color alone: the text is not parsed or computed here, so a wrong digit in a formula
// compiles like any other text. Some formulas are plain Body text instead, among them the table of
// kFilterRows1 and the level formula of kHearingRows.
constexpr TextRun Formula(std::string_view text) {
  return {kFormulaColor, text};
}
// Like its two neighbours it must stay constexpr, because the constexpr tables call it in their
// initializers. Those tables pass string literals, which last as long as the program, so a run
// that merely refers to its text stays valid.
constexpr TextRun Body(std::string_view text) {
  return {kBodyColor, text};
}

// Only the first run is required; the others stay value-initialized when left out. Three is the
// limit, reached for example by "T est de la forme ", the formula and the rest of the sentence in
// kRoomRows2, and a longer mix has to continue in another Row. The runs carry their own separating
// spaces, so trimming a trailing one would join two words. A blank line on a page is made by
// leaving out its row number, not by an empty entry.
constexpr PageRow Row(int row, int column, TextRun first, TextRun second = {}, TextRun third = {}) {
  return {row, column, {first, second, third}};
}

// Page counters stand at the right end of the title row.
constexpr PageRow Counter(std::string_view text) {
  // The text has ten characters in "(Page 1/3)", so from column 70 it ends at column 79. A title
  // on the same row must therefore end by column 69. The numbers are typed by hand: adding a page
  // to a topic means correcting the total in the counter of each of its pages. Topics with a
  // single page have no counter.
  return Row(1, 70, Body(text));
}

// 1: the physics of sound.

constexpr PageRow kSoundRows[] = {
    Row(1, 20, Heading("Le son : aspect physique")),
    Row(3, 1, Body("Notations employées dans toutes les pages de ce formulaire :")),
    Row(4, 1, Body("   sqr désigne la racine carrée, * la multiplication, ^ l'élévation à une")),
    Row(5, 1, Body("   puissance, log le logarithme décimal et ln le logarithme népérien.")),
    Row(6, 1, Body("Sauf mention contraire, les grandeurs physiques sont exprimées en unités du")),
    Row(7, 1, Body("Système international (USI).")),
    Row(9, 1, Body("Le son est une perturbation élastique (longitudinale ou transversale) du")),
    Row(10, 1, Body("milieu dans lequel il se propage : il ne se transmet donc pas dans le vide.")),
    Row(11, 1, Body("C'est une onde mécanique, dont la propagation ne s'accompagne d'aucun")),
    Row(12, 1, Body("transport de matière. Il est audible lorsque sa fréquence f est comprise")),
    Row(13, 1, Body("entre 20 Hz et 20000 Hz (1 Hz = un cycle par seconde).")),
    Row(14, 1, Body("   Infrasons : f < 20 Hz      Ultrasons : f > 20 kHz")),
    Row(15, 1, Body("Sous pression normale, la vitesse du son dans l'air vaut :"),
        Formula(" c=331,5*sqr(T/273)")),
    Row(16, 1, Body("où T est la température en kelvins (T en K = T en °C + 273). On vérifiera")),
    Row(17, 1,
        Body("qu'à 20 °C, c = 343 m/s dans l'air (eau : c = 1500 m/s ; acier : c = 6000 m/s).")),
    Row(19, 1,
        Body("Périodicité dans le temps : la période T (s) est la durée d'un cycle, T=1/f.")),
    Row(20, 1, Body("Périodicité dans l'espace : la longueur d'onde Lambda (m) est la distance")),
    Row(21, 1, Body("parcourue par l'onde pendant une période T, soit Lambda=c/f ou Lambda=cT.")),
};

// The single page ends the topic. Its first rows define the notation for the whole formulary, so
// the other pages depend on them: "sqr" means the square root, not the square, and "^" is the
// power. The speed formula agrees with the value quoted below it: at 20 °C, T is 293 and 331.5 *
// sqr(293/273) is about 343 m/s. Change one and the other has to follow.
constexpr FormularyPage kSoundPages[] = {{kSoundRows, PageEnd::kToFormulary}};

// 2: the listening room.

constexpr PageRow kRoomRows1[] = {
    Row(1, 5, Heading("Influence de la pièce, éléments d'acoustique architecturale.")),
    Counter("(Page 1/3)"),
    Row(3, 1, Body("Du point de vue acoustique, la pièce d'écoute peut être décrite par quatre")),
    Row(4, 1, Body("paramètres, qui suffisent à optimiser l'écoute chez soi.")),
    Row(6, 1,
        Heading("1 Ses qualités d'isolation acoustique des bruits en provenance de l'extérieur.")),
    Row(7, 1, Body("On recherche évidemment la meilleure isolation possible.")),
    Row(9, 1,
        Heading("2 Ses dimensions et les fréquences propres (de résonance) qui en découlent.")),
    Row(10, 1,
        Body("Soit l la largeur de la pièce, p sa profondeur, h sa hauteur et c la vitesse du")),
    Row(11, 1,
        Body("son. Les fréquences propres de la pièce sont alors de la forme suivante, avec")),
    Row(12, 1, Body("n1, n2, n3 entiers positifs ou nuls : "),
        Formula("f=(c/2)*sqr((n1/l)^2+(n2/p)^2+(n3/h)^2)")),
    Row(13, 1,
        Body("Leur influence est d'autant plus grande que les parois sont réfléchissantes.")),
    Row(14, 1, Body("Elles se font sentir lorsqu'elles se confondent, comme pour les côtés égaux")),
    Row(15, 1, Body("d'une pièce de section carrée, ou lorsqu'elles tombent près de Fb dans une")),
    Row(16, 1, Body("enceinte bass-reflex, ou près de Fc avec Qts>1 dans une enceinte close.")),
    Row(17, 1, Body("Des essais patients et répétés, par petites retouches, valent mieux qu'une")),
    Row(18, 1, Body("page de calculs : on peut agir légèrement sur la position des enceintes")),
    Row(19, 1,
        Body("(écartement, distance au mur), sur le désaccord de l'évent (tube qui dépasse")),
    Row(20, 1, Body("de 1 à 6 mm, donc moins bafflé, ou longueur modifiée de ± 3 mm), ou encore")),
    Row(21, 1,
        Body("amortir un peu l'évent en y glissant un morceau de filtre de hotte aspirante.")),
    Row(23, 1,
        Body("Sur un système bien réglé, ces retouches produisent des différences nettement")),
    Row(24, 1, Body("audibles, que les appareils de mesure courants décèlent à peine.")),
};

// The drop to a millionth and the -60 dB given beside it are the same statement, since 10 *
// log(10^-6) = -60. The constant k is applied to the cube root of the volume: a concert hall of
// 1000 m³ with k = 0.09 gets T = 0.09 * 10 = 0.9 s. The titles of the three room pages number four
// subjects in sequence, so this page starts at 3.
constexpr PageRow kRoomRows2[] = {
    Row(1, 1, Heading("3 Temps de réverbération global de la salle.")),
    Counter("(Page 2/3)"),
    Row(3, 1, Body("Définition : le temps de réverbération T d'une salle est la durée qui sépare")),
    Row(4, 1, Body("l'instant où la source se tait de celui où l'intensité sonore moyenne est")),
    Row(5, 1, Body("tombée au millionième de sa valeur initiale (soit -60 dB). T est parfois")),
    Row(6, 1, Body("noté RT60.")),
    Row(8, 1,
        Body("Première loi de Sabine : les courbes d'établissement et d'extinction d'un son")),
    Row(9, 1, Body("(p en Pa ou I en W/m² en fonction de t en s) sont à peu près exponentielles.")),
    Row(12, 1, Body("Deuxième loi de Sabine : T ne dépend pratiquement pas de la position de la")),
    Row(13, 1, Body("source ni de celle de l'auditeur.")),
    Row(15, 1, Body("T est de la forme "), Formula("T=k.V^(1/3)"),
        Body(", où V est le volume de la salle,")),
    Row(16, 1, Body("et k une constante dont la valeur idéale dépend de l'usage prévu :")),
    Row(17, 1, Body("Edifice religieux : k=0.1      Concert : k=0.09      Conférence : k=0.075")),
    Row(19, 1,
        Body("Plus finement, c'est la variation de T en fonction de f qui donne à une salle")),
    Row(20, 1, Body("son caractère acoustique et son aptitude à un usage donné.")),
};

// The title has 69 characters and starts at column 1, so it ends at column 69, directly before the
// counter at column 70. It has no room to grow: one more letter would reach the counter's column.
// Count characters rather than bytes when checking such widths, because an accented letter takes
// two bytes in UTF-8.
constexpr PageRow kRoomRows3[] = {
    Row(1, 1, Heading("4 Répartition dans la salle des faces réfléchissantes et absorbantes.")),
    Counter("(Page 3/3)"),
    Row(3, 1,
        Body("Si T est une grandeur globale, que la disposition des éléments influence peu,")),
    Row(4, 1, Body("l'écoute stéréophonique est en revanche très exigeante quant à la position")),
    Row(5, 1, Body("des enceintes, de l'auditeur, du mobilier et des parois environnantes.")),
    Row(7, 1, Body("Les enceintes seront de préférence placées entre 0,3 m et 2 m du mur, et")),
    Row(8, 1, Body("écartées de 1,50 m à 2,50 m l'une de l'autre, de sorte que, vues de")),
    Row(9, 1, Body("l'auditeur, elles forment un angle compris entre 40° et 60°.")),
    Row(12, 1, Body("Placer les enceintes dans une zone plutôt réfléchissante et l'auditeur dans")),
    Row(13, 1, Body("une zone plus absorbante.")),
    Row(16, 1, Body("Les enceintes sont placées à une hauteur telle que le tweeter (d'un système")),
    Row(17, 1, Body("2 ou 3 voies) ou le centre du HP large bande se trouve exactement au niveau")),
    Row(18, 1, Body("des oreilles de l'auditeur, à sa place d'écoute préférée.")),
    Row(20, 1, Body("Éviter un mur réfléchissant à moins d'un mètre derrière le point d'écoute,")),
    Row(21, 1, Body("ou bien le rendre absorbant à l'aide d'un rideau épais ou d'un tapis tendu")),
    Row(22, 1, Body("sur un tasseau.")),
};

// The array order is the reading order and has to match the counters typed in the rows. Each page
// but the last ends with kNextPage and the last with kToFormulary; a page appended to the topic
// needs both the new entry and a change to the one before it. On the first page, the room formula
// with n1 = 1, n2 = n3 = 0 and a width of 4 m gives 343/2 * 1/4, about 43 Hz.
constexpr FormularyPage kRoomPages[] = {
    {kRoomRows1, PageEnd::kNextPage},
    {kRoomRows2, PageEnd::kNextPage},
    {kRoomRows3, PageEnd::kToFormulary},
};

// 3: hearing and music.

constexpr PageRow kHearingRows[] = {
    Row(1, 20, Heading("Perception physiologique, aspect musical")),
    Row(3, 1,
        Body("La fréquence fondamentale du signal correspond à la hauteur perçue de la note.")),
    Row(4, 1, Body("Exemples de notes et de fréquences : La3/440Hz ; Si3/493.883Hz ; La4/880Hz")),
    Row(5, 1, Body("L'amplitude du signal, soit celle de la variation de pression, détermine la")),
    Row(6, 1, Body("force perçue du son.")),
    Row(7, 1,
        Body("Exemples : une variation de ±0,00001 Pa est à la limite de la perception (0dB),")),
    Row(8, 1, Body("tandis que ±1 Pa est perçu comme un son fort (100dB).")),
    Row(9, 1, Body("La forme de l'onde correspond au timbre perçu. Exemples grossiers :")),
    Row(10, 1, Body("sinusoïde = flûte, signal carré = son électronique.")),
    Row(12, 1, Body("Le modèle qui rend le mieux compte de la sensibilité de l'oreille n'est pas")),
    Row(13, 1, Body("linéaire mais logarithmique : L(dB)=20log(P/Po)=10log(I/Io)")),
    Row(14, 1, Body("0dB de référence : Po=2.10^(-5) Pa ou Io=10^(-12) W/m² ")),
    Row(15, 1,
        Body("En champ libre, le niveau perçu L(dB) baisse de 6dB chaque fois que double la")),
    Row(16, 1, Body("distance à une source ponctuelle ; dans une pièce, ce n'est plus vrai.")),
    Row(18, 1,
        Body("L'audition enchaîne plusieurs étapes : un effet d'entonnoir (oreille externe),")),
    Row(19, 1,
        Body("le passage de l'air à un milieu liquide (oreille moyenne), la transformation")),
    Row(20, 1, Body("en signal électrique (oreille interne), puis la transmission au cerveau")),
    Row(21, 1, Body("(nerf auditif).")),
    Row(22, 1,
        Body("Ce processus rend les individus inégaux devant la perception du son, pour des")),
    Row(23, 1, Body("raisons physiologiques (acuité auditive), psychologiques (état d'esprit du")),
    Row(24, 1, Body("moment, sentiments liés au son) et culturelles (signification du son).")),
};

// One page, so it leads straight back to the formulary. The 6 dB lost with each doubling of
// distance follows from the logarithmic formula a few rows above it: pressure is halved, and 20 *
// log(2) is about 6.02. The rows go down to 24, the highest row number used on the formulary's
// pages.
constexpr FormularyPage kHearingPages[] = {{kHearingRows, PageEnd::kToFormulary}};

// 4: the electrodynamic driver.

constexpr PageRow kDriverRows1[] = {
    Row(1, 20, Heading("  Le Haut-Parleur électrodynamique")),
    Counter("(page 1/2)"),
    Row(3, 1,
        Body("Un HP se compose d'un saladier qui porte un moteur et une membrane suspendue.")),
    Row(4, 1, Heading("Le moteur "),
        Body(": c'est une bobine multicouche qui se déplace dans un champ")),
    Row(5, 1, Body("magnétique radial intense, produit par un aimant annulaire muni de 2 pièces")),
    Row(6, 1, Body("polaires.")),
    Row(7, 1, Heading("La membrane "),
        Body(": solidaire de la bobine, elle est tenue à sa périphérie par")),
    Row(8, 1, Body("une suspension et en son centre par un centreur qui maintient la bobine dans")),
    Row(9, 1, Body("l'axe. Elle doit être rigide et ne pas colorer le son.")),
    Row(10, 1, Heading("Le saladier "),
        Body(": il porte les éléments du HP et sert à le fixer sur la face")),
    Row(11, 1, Body("avant ; il doit donc être rigide, léger et exempt de résonances.")),
    Row(13, 1,
        Body("Il est généralement en tôle d'acier, en zamak moulé ou en matière plastique.")),
    Row(15, 1,
        Body("Transducteur, le HP convertit l'électricité en énergie acoustique (mécanique).")),
    Row(16, 1,
        Body("Pour fixer les idées, un HP courant a une sensibilité de 92 dB pour 1W à 1m,")),
    Row(17, 1, Body("soit un rendement énergétique d'environ 2 %.")),
    Row(18, 1, Heading("Rcc "),
        Body(": résistance de la bobine du HP, mesurée en courant continu.")),
    Row(20, 1, Heading("Fr "),
        Body(": aussi notée Fs, fréquence de résonance du HP à l'air libre.")),
    Row(21, 1, Body("La résonance a lieu pour "), Formula("f=1/(2*pi*sqr(Mm*C))"),
        Body(", où Mm est la masse des parties")),
    Row(22, 1, Body("mobiles du HP (en kg) et C la compliance de la suspension et du centreur")),
    Row(23, 1, Body("réunis (en m/N).")),
};

// The text opens with "Cette formule", which points back to the resonance formula near the end of
// kDriverRows1, so this page makes sense only right after that one. The two formulas are the same
// with C = 1/k: for 0.02 kg and 0.001 m/N, that is k = 1000 N/m, both give about 35.6 Hz. The
// title is repeated from the first page, with the same leading spaces and column, so it stays in
// place when the page changes.
constexpr PageRow kDriverRows2[] = {
    Row(1, 20, Heading("  Le Haut-Parleur électrodynamique")),
    Counter("(Page 2/2)"),
    Row(3, 1, Body("Cette formule est à rapprocher de celle de la fréquence de résonance d'un")),
    Row(4, 1, Body("ressort de raideur k chargé d'une masse m : f=sqr(k/m)/(2*pi). La compliance")),
    Row(5, 1, Body("est donc l'inverse d'une raideur.")),
    Row(6, 1, Body("La résonance peut être plus ou moins aiguë, ce qui se traduit sur la courbe")),
    Row(7, 1,
        Body("Z(f) par une bosse plus ou moins pointue. Le paramètre qui mesure cette acuité")),
    Row(8, 1, Body("est "), Heading("Qts, "),
        Body("le coefficient de surtension total du HP à Fr.")),
    Row(10, 1, Heading("Vas "),
        Body(": volume d'air équivalent à la suspension du HP, c'est-à-dire")),
    Row(11, 1, Body("ayant la même compliance qu'elle.")),
};

// Two pages in a fixed order, since the second comments on a formula of the first. Moving text
// between them also means checking the counters and that backward reference.
constexpr FormularyPage kDriverPages[] = {
    {kDriverRows1, PageEnd::kNextPage},
    {kDriverRows2, PageEnd::kToFormulary},
};

// 5: cabinet building rules, all fixed.

constexpr PageRow kBuildingRows[] = {
    Row(1, 16, Heading("  Règles générales de fabrication des enceintes")),
    Row(2, 1, Body("1) Ne pas descendre en dessous de 22 mm d'épaisseur pour le bois utilisé.")),
    Row(3, 1, Body("2) Préférer l'aggloméré dense ou le médium au contre-plaqué qui résonne.")),
    Row(4, 1, Body("3) Ne pas hésiter à rigidifier les grandes faces au moyen de tasseaux.")),
    Row(5, 1, Body("4) La profondeur intérieure doit être supérieure au diamètre du HP afin ")),
    Row(6, 1,
        Body("  d'éviter les réflexions sur la face arrière (qu'on amortira soigneusement).")),
    Row(7, 1, Body("5) Ne pas monter le HP derrière la face avant mais en apparent.")),
    Row(8, 1, Body("6) La largeur extérieure ne doit pas dépasser le double du diamètre du HP")),
    Row(9, 1, Body("7) La hauteur intérieure se calcule en dernier (cote non critique).")),
    Row(10, 1, Body("8) Dans le cas d'une enceinte close, l'étanchéité doit être parfaite.")),
    Row(11, 1, Body("9) Bornier arrière : bananes 4mm, fixé de façon étanche.")),
    Row(12, 1, Body("10) Section des câbles Ampli/Enceintes > 2x1 mm²  par exemple du 2x2,5 mm².")),
    Row(13, 1,
        Body("11) Les câbles droite et gauche doivent être identiques (même type, longueur).")),
    Row(14, 1, Body("12) L'absorbant acoustique peut être de la laine de verre, de roche, de la")),
    Row(15, 1, Body("   mousse, du feutre, du filtre de hotte aspirante. On peut tout tester...")),
    Row(16, 1, Body("          ... Bannir quand même le polystyrène et les boites d'oeufs.")),
    Row(17, 1, Body("13) L'absorbant peut être collé ou agrafé sur les faces internes (Bass-")),
    Row(18, 1,
        Body("   reflex ou closes), ou être mis en vrac (closes). Opérer plusieurs essais.")),
    Row(19, 1,
        Body("14) Gamme de volumes conseillée Diam. 13cm : 6 à 30 L  Diam. 17 cm : 8 à 50 L")),
    Row(20, 1, Body("   La contrainte Vc(L) < Diam.HP(mm)/2 a ainsi pour but d'éviter de")),
    Row(21, 1,
        Body("   travailler avec des volumes énormes qui abaisseraient peu f-3dB (notée F3)")),
    Row(22, 1, Body("   et qui poseraient des problèmes de proportions d'ébénisterie.")),
    Row(23, 1, Body("15) Arrondir les arêtes de la face avant améliorera la définition musicale.")),
    Row(24, 1, Body("16) Implanter le tweeter tout près du medium (=> source quasi-ponctuelle).")),
};

// The page fills each row from 1 to 24, leaving no blank row to take another rule. A longer rule
// has to be made shorter elsewhere or the topic split in two pages, with counters added and the
// first page ending in kNextPage. The rules are numbered inside their text, so inserting one means
// renumbering those after it by hand.
constexpr FormularyPage kBuildingPages[] = {{kBuildingRows, PageEnd::kToFormulary}};

// 6: closed boxes, usual measurements.

constexpr PageRow kClosedBoxRows[] = {
    Row(1, 1, Heading(" Enceintes closes")),
    Row(3, 1, Body("Les valeurs de Vc qu'affiche d'abord le calcul « Montage d'un HP en")),
    Row(4, 1, Body("enceinte » sont les bornes de l'intervalle dans lequel la réponse de")),
    Row(5, 1,
        Body("l'enceinte peut être considérée comme plate, c'est-à-dire pour 0.707 < Qtc < 1.")),
    Row(7, 1, Body("    Les formules usuelles de calcul des enceintes closes sont :")),
    Row(8, 1, Formula(" Fc=Qtc*Fr/Qts           A=1/(Qtc^2)-2      F3=Fc*sqr((A+sqr(A*A+4))/2)")),
    Row(9, 1, Formula(" R(dB)=10*log(1/(2+A))     Vc=Vas/((Qtc/Qts)^2-1)")),
    Row(10, 1, Body("   Où Fr=freq résonn. HP à l'air libre,   Fc=freq rés HP en enceinte")),
    Row(11, 1, Body("      F3= freq Inf coupure -3dB, R(dB)=niveau à Fc, Vc= volume enceinte")),
    Row(12, 1, Body(" Qtc=coefficient de surtension de l'enceinte, fonction décroissante de Vc.")),
    Row(14, 1, Heading("Mesures usuelles")),
    Row(15, 1,
        Body("Les mesures normalisées se font sous 2,83 V, mais rien n'empêche de faire ses")),
    Row(16, 1,
        Body("propres mesures, hors normes, d'autant que la réponse d'un HP sous 0,5W diffère")),
    Row(17, 1, Body("beaucoup de celle obtenue sous 1W, ses paramètres n'étant pas linéaires. De")),
    Row(18, 1,
        Body("plus, la puissance moyenne d'écoute à domicile est plus proche de 0,5W que de")),
    Row(19, 1, Body("1W, surtout quand on n'écoute pas dans un auditorium.")),
    Row(20, 1, Body("Une méthode courante consiste à placer une résistance de 100 Ohms en série")),
    Row(21, 1, Body("avec l'enceinte à tester, ce qui fait mieux apparaître les variations de Z.")),
};

// The formulas can be checked against each other. With Qtc^2 = 0.5, A is 1/0.5 - 2 = 0, so F3
// equals Fc and R is 10 * log(1/2), about -3 dB, as the definition of F3 requires. For Fr = 40,
// Qts = 0.4 and Vas = 50, Fc comes to about 70.7 Hz and Vc to 50 / (3.125 - 1), about 23.5 L. A
// larger Qtc gives a smaller Vc, which matches the remark that Qtc decreases with Vc.
constexpr FormularyPage kClosedBoxPages[] = {{kClosedBoxRows, PageEnd::kToFormulary}};

// 7: vents and bass-reflex boxes. The sentences after the headings of rows 2
// and 6 are too long for the rest of the row: the fit rule starts them on the
// next one.

constexpr PageRow kVentRows[] = {
    Row(1, 20, Heading("  Calcul d'évents, enceintes bass reflex")),
    Row(2, 1, Heading("Résonateur d'Helmholtz : "),
        Body("C'est une cavité de volume V qui communique avec l'extérieur par un col")),
    Row(4, 1, Body("(l'évent) de longueur L et de section S. Un tel dispositif possède une")),
    Row(5, 1, Body("fréquence de résonance donnée par "), Formula("f=(c/(2*pi))*(sqr(S/(L*V))")),
    Row(6, 1, Heading("Calculs d'évents : "),
        Body("Les diamètres intérieurs retenus dans le calcul « Montage d'un HP en enceinte »")),
    Row(8, 1, Body("sont ceux des tubes PVC sanitaires courants, dont les diamètres extérieurs")),
    Row(9, 1, Body("font 5 cm, 7,5 cm et 10 cm.")),
    Row(10, 1, Body("Surf évent > (Surf HP)/5 assure un effet d'anti-résonance suffisant.")),
    Row(11, 1, Formula("  L=29830*S/((fb^2)*Vb) "), Body("lie la longueur L  (cm) de l'évent,")),
    Row(12, 1, Body("  à S (cm²) section de l'évent, à fb  (Hz) freq résonance de l'enceinte")),
    Row(13, 1, Body("                           et   à Vb  (L) volume intérieur de l'enceinte")),
    Row(14, 1, Body("Termes correctifs de Snyder : opérer ensuite ")),
    Row(15, 16, Formula("-0,825.sqr(S)"), Body(" dans le cas d'un évent bafflé d'un seul côté")),
    Row(16, 16, Formula("-0,91 .sqr(S)"), Body(" dans le cas d'un évent bafflé des deux côtés.")),
    Row(17, 1,
        Body("Rien n'interdit de modifier L de quelques millimètres pour adapter l'enceinte")),
    Row(18, 1,
        Body("à la pièce et à ses résonances propres (générateur de signaux ou CD de test).")),
    Row(19, 1, Heading("Bass reflex simplifié : "),
        Formula("Vb=Vas*S*Qts^2 ; F3=Fr*SQR(Vas/Vb) ; Fb=0.39*Fr/Qts")),
    Row(20, 1, Body("5.7 < S < 8 donne l'intervalle dans lequel la courbe de réponse sera bonne.")),
    Row(21, 1, Body("Remarque : Fb est ici supposée indépendante de Vb, ce qui est faux pour les")),
    Row(22, 1,
        Body("petits volumes, alors que les évents possibles sont calculés à partir de Fb.")),
    Row(23, 1, Heading("Bass reflex rigoureux : ")),
    Row(24, 14, Formula("Vb=Vas*S*Qts^2 ; F3=Fr*((Vas/Vb)^0.44) ; Fb=Fr*((Vas/Vb)^0.31)")),
};

// Rows 3 and 7 have no entry because the sentences begun on rows 2 and 6 take them: on row 2 the
// heading has 25 characters and the sentence 71, 96 in all. An entry added there would share the
// row with that text. The letter S changes meaning on the page: it is the vent's section in cm²
// down to the correction terms, then a plain factor between 5.7 and 8 in the bass-reflex formulas.
// With Vas = 50, S = 6 and Qts = 0.35, Vb is 50 * 6 * 0.1225 = 36.75 L.
constexpr FormularyPage kVentPages[] = {{kVentRows, PageEnd::kToFormulary}};

// 8: passive filters. The formula table keeps its two columns of "=" aligned.

constexpr PageRow kFilterRows1[] = {
    Row(1, 20, Heading("Le filtrage passif en 2 et 3 voies")),
    Counter("(Page 1/3)"),
    Row(2, 1, Body("De l'impédance d'un condensateur Z=1/(2*pi*f*C), on tire C=1/(2piZf), de la")),
    Row(3, 1, Body("forme C=k/(Zf) avec k=159155, ce qui donne directement C en µF. Les autres")),
    Row(4, 1, Body("formules sont simplifiées de la même manière.")),
    Row(5, 1, Body("Notations : zbomed= impédance du boomer-medium, ztwee= impédance du tweeter")),
    Row(6, 1, Body("Câblages  : voir dans le programme.")),
    Row(7, 1, Body("2 voies  6dB/oct Butterworth   L=159.15494*zbomed/f   C=159154.94/(f*ztwee)")),
    Row(8, 1, Body("2 voies 12dB/oct Butterworth  C1=112540/(f*zbomed)   L1=225*zbomed/f")),
    Row(9, 1, Body("                              C2=112540/(f*ztwee)    L2=225*ztwee/f")),
    Row(10, 1, Body("2 voies 12dB/oct Link.-Riley  L1=318.31*zbomed/f     C1=79577/(f*zbomed)")),
    Row(11, 1, Body("                              L2=318.31*ztwee/f      C2=79577/(f*ztwee)")),
    Row(12, 1, Body("2 voies 18dB/oct Butterworth L11=239*zbomed/f       L12=80*zbomed/f")),
    Row(13, 1, Body("                              L2=119*ztwee/f         C1=212207/(zbomed*f)")),
    Row(14, 1, Body("                             C21=106103/(ztwee*f)   C22=318310/(ztwee*f)")),
    Row(15, 1, Body("3 voies  6dB/oct  Butt.       L1=159.155*zboom/f1    L2=159.155*zmed2/f2")),
    Row(16, 1, Body("                              C2=159155/(zmed1*f1)   C3=159155/(ztwee*f2)")),
    Row(17, 1, Body("3 voies 12dB/oct Butt.        L1=225*zboom/f1        C1=112540/(zboom*f1)")),
    Row(18, 1, Body("                              C2=112540/(zmed1*f1)   L2=225*zmed1/f1")),
    Row(19, 1, Body("                              L3=225*zmed2/f2        C3=112540/(zmed2*f2)")),
    Row(20, 1, Body("                              C4=112540/(ztwee*f2)   L4=225*ztwee/f2")),
    Row(21, 1, Body("3 voies 12dB/oct Link.        L1=318.31*zboom/f1     C1=79577/(zboom*f1)")),
    Row(22, 1, Body("                              C2=79577/(zmed1*f1)    L2=318.31*zmed1/f1")),
    Row(23, 1, Body("                              L3=318.31*zmed2/f2     C3=79577/(zmed2*f2)")),
    Row(24, 1, Body("                              C4=79577/(ztwee*f2)    L4=318.31*ztwee/f2")),
};

// Advice in words only, with no formula to keep in step with the other two pages. Three headed
// parts share the page, and rows 7 and 19 are left out to separate blocks of text. It relies on
// the first page for the filter types and on nothing from the third.
constexpr PageRow kFilterRows2[] = {
    Row(1, 1, Heading("Choix de la fréquence de coupure")),
    Counter("(Page 2/3)"),
    Row(2, 1,
        Body("Le choix se fait à partir des courbes de réponse des deux HP concernés. Faire")),
    Row(3, 1, Body("travailler un HP à la limite supérieure de sa bande passante provoque des")),
    Row(4, 1, Body("instabilités, et couper un tweeter trop bas peut purement et simplement le")),
    Row(5, 1, Body("détruire. La courbe de décroissance spectrale cumulée (Waterfall) du HP est")),
    Row(6, 1, Body("ici précieuse.")),
    Row(8, 1, Heading("Valeurs exactes des impédances de HP pour calcul")),
    Row(9, 1, Body("Là encore, il faut disposer de la courbe d'impédance Z(f) de chacun des HP")),
    Row(10, 1, Body("utilisés.")),
    Row(11, 1, Heading("Pentes de coupure des filtres")),
    Row(12, 1, Body("Le principal avantage d'une pente raide est d'augmenter la puissance")),
    Row(13, 1, Body("admissible par le HP qu'elle coupe (par exemple un tweeter coupé près de sa")),
    Row(14, 1, Body("fréquence d'instabilité).")),
    Row(15, 1,
        Body("Un deuxième avantage est une meilleure maîtrise des déphasages, un troisième")),
    Row(16, 1, Body("la bonne réponse impulsionnelle qu'on peut en obtenir.")),
    Row(17, 1,
        Body("Le gros inconvénient est que plus un filtre comporte de composants, plus leur")),
    Row(18, 1, Body("qualité devient déterminante si l'on ne veut pas ajouter de perturbations.")),
    Row(20, 1, Body("On conseille vivement au débutant de travailler avec des filtres du premier")),
    Row(21, 1, Body("ordre, ce qui demande en contrepartie plus de soin dans le choix des HP,")),
    Row(22, 1, Body("surtout quant à la largeur de leur bande passante commune.")),
};

// A is negative in both attenuation formulas, as the text says for the first. For A = -6 dB and
// Zhp = 8, the series resistor is 8 * (10^0.3 - 1), about 7.96 ohms. The constant-impedance
// version gives Rs of about 3.99 and Rd of about 8.04: Rd in parallel with 8 ohms makes 4.01, and
// adding Rs restores 8. In the filler formulas, L follows from C, so C has to be worked out first;
// w1 and w2 are angular frequencies, 2*pi times those in hertz.
constexpr PageRow kFilterRows3[] = {
    Row(1, 1, Heading("Medium filler au premier ordre")),
    Counter("(Page 3/3)"),
    Row(2, 1, Body("C'est un passe-bande LC série placé sur le médium, calculé à partir des")),
    Row(3, 1, Body("pulsations de coupure basse et haute w1 et w2, et de l'impédance du HP, qui")),
    Row(4, 1, Body("y vaut respectivement z1 et z2. On obtient les formules :")),
    Row(5, 1, Formula("C=(w2/w1-w1/w2)/(z2*w1+z1*w2)  L=(z2*w2+1/C)/(w2^2)")),
    Row(6, 1, Body("Elles donnent une pente de -6dB/oct, avec l'atténuation habituelle de -3dB")),
    Row(7, 1, Body("aux fréquences de coupure.")),
    Row(9, 1, Heading("Compensation d'impédance Boomer")),
    Row(10, 1,
        Body("C'est un réseau RC série placé en parallèle sur le boomer ; R et C se déduisent")),
    Row(11, 1, Body("de l'inductance L de la bobine et de sa résistance en continu Rcc par :")),
    Row(12, 1, Formula("R=1.25*Rcc  C=L/(1562.5*Rcc*Rcc)")),
    Row(14, 1, Heading("Atténuation d'un haut-parleur")),
    Row(15, 1,
        Body("Pour une atténuation par une résistance en série avec le HP, cette résistance")),
    Row(16, 1, Body("vaut "), Formula("R=Zhp(10^(-A/20)-1)"), Body(" avec A(dB)<0")),
    Row(18, 1,
        Body("Pour une atténuation à impédance constante, on utilise un réseau formé d'une")),
    Row(19, 1, Body("résistance Rs en série avec un ensemble constitué d'une résistance Rd en")),
    Row(20, 1, Body("parallèle sur le HP. Les valeurs de Rs et de Rd sont données par les")),
    Row(21, 1, Body("formules :")),
    Row(22, 1, Formula("     Rs=Zhp(1-10^(A/20))   Rd=Zhp(Zhp-Rs)/Rs")),
};

// The numeric factors of the first page derive from its k = 159155, which is 10^6/(2*pi) for a
// capacitance in µF; 159.155 is the same for an inductance in mH. The second-order Butterworth
// rows use k divided by the square root of 2, about 112540, and the Linkwitz-Riley rows half of k,
// about 79577, with the inductance factors multiplied by the same amounts, giving 225 and 318.31.
// For example, 8 ohms at 3000 Hz in the first-order row needs 159154.94/24000, about 6.63 µF.
constexpr FormularyPage kFilterPages[] = {
    {kFilterRows1, PageEnd::kNextPage},
    {kFilterRows2, PageEnd::kNextPage},
    {kFilterRows3, PageEnd::kToFormulary},
};

// The key appears twice, as a number for FindTopic and as typed text at the start of the title;
// nothing ties the two together, so they must be changed together. Keys have to be unique, because
// the lookup stops at the first match. The page arrays must be declared above this table, and like
// it they have static storage, so references to them hold for the life of the program.
constexpr FormularyTopic kTopics[] = {
    {1, "1)   Le son : aspect physique", kSoundPages},
    {2, "2)   Influence de la pièce, éléments d'ac. architecturale", kRoomPages},
    {3, "3)   Perception physiologique, aspect musical", kHearingPages},
    {4, "4)   Le Haut-Parleur électrodynamique", kDriverPages},
    {5, "5)   Règles générales de fabrication des enceintes", kBuildingPages},
    {6, "6)   Enceintes closes, mesures usuelles", kClosedBoxPages},
    {7, "7)   Calcul d'évents, enceintes bass reflex", kVentPages},
    {8, "8)   Le filtrage passif en 2 et 3 voies", kFilterPages},
};

}  // namespace

// The span takes its length from the array, so a topic added to kTopics shows up here without a
// count to update. It views the table without copying it, in the order written there, and remains
// valid after the call.
std::span<const FormularyTopic> FormularyTopics() {
  return kTopics;
}

// Returns a pointer into kTopics, which the caller must not delete and may keep. A key outside the
// table gives null, to be tested before use: 8 finds the last entry, while 0 or 9 match none.
const FormularyTopic* FindTopic(int key) {
  // A plain scan matches on the key and not on the position, so the entries could be reordered or
  // the keys have gaps without changing what is found. The loop variable is a reference; with a
  // copy, the returned address would point to a local that no longer exists.
  for (const FormularyTopic& topic : kTopics) {
    if (topic.key == key) return &topic;
  }
  return nullptr;
}

}  // namespace kaldorex::formulary
