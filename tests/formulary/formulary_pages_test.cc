#include "formulary/formulary_pages.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "console/cp437.h"
#include "formulary/formulary_screens.h"
#include "support/headless_platform.h"

namespace kaldorex::formulary {
namespace {

using testing::HeadlessConsole;

// Every page with its place, for messages.
struct PageRef {
  int topic;
  int page;  // 1-based
  const FormularyPage* content;
};

std::vector<PageRef> AllPages() {
  std::vector<PageRef> pages;
  for (const FormularyTopic& topic : FormularyTopics()) {
    int number = 1;
    for (const FormularyPage& page : topic.pages) pages.push_back({topic.key, number++, &page});
  }
  return pages;
}

std::string Name(const PageRef& ref) {
  return "topic " + std::to_string(ref.topic) + " page " + std::to_string(ref.page);
}

// Length in screen cells.
int Cells(std::string_view text) {
  return static_cast<int>(console::ToCp437(text).size());
}

TEST(FormularyPages, TopicsKeysLabelsAndPageEnds) {
  const int pageCounts[] = {1, 3, 1, 2, 1, 1, 1, 3};
  ASSERT_EQ(FormularyTopics().size(), 8u);
  int pages = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    const FormularyTopic& topic = FormularyTopics()[i];
    SCOPED_TRACE("topic " + std::to_string(i + 1));
    EXPECT_EQ(topic.key, static_cast<int>(i) + 1);
    EXPECT_EQ(FindTopic(topic.key), &topic);
    EXPECT_EQ(topic.label.substr(0, 5), std::to_string(topic.key) + ")   ");
    ASSERT_EQ(static_cast<int>(topic.pages.size()), pageCounts[i]);
    for (std::size_t p = 0; p < topic.pages.size(); ++p) {
      const PageEnd expected =
          p + 1 == topic.pages.size() ? PageEnd::kToFormulary : PageEnd::kNextPage;
      EXPECT_EQ(topic.pages[p].end, expected) << "page " << p + 1;
    }
    pages += pageCounts[i];
  }
  EXPECT_EQ(pages, 13);
  EXPECT_EQ(FindTopic(0), nullptr);
  EXPECT_EQ(FindTopic(9), nullptr);
}

// Lays each row out with the console's fit rule: every run must land inside
// rows 1 to 24 and columns 1 to 80, on no cell another run has taken, so the
// page never scrolls and leaves row 25 to the wait prompt.
TEST(FormularyPages, EveryRunFitsInsideRowsOneTo24WithoutOverlap) {
  for (const PageRef& ref : AllPages()) {
    std::set<std::pair<int, int>> taken;
    for (const PageRow& row : ref.content->rows) {
      SCOPED_TRACE(Name(ref) + " row " + std::to_string(row.row));
      ASSERT_GE(row.row, 1);
      ASSERT_LE(row.row, 24);
      ASSERT_GE(row.column, 1);
      ASSERT_LE(row.column, 80);
      ASSERT_FALSE(row.Runs().empty());
      int r = row.row;
      int c = row.column;
      for (const TextRun& run : row.Runs()) {
        const int length = Cells(run.text);
        EXPECT_TRUE(run.color == kHeadingColor || run.color == kFormulaColor ||
                    run.color == kBodyColor)
            << run.text;
        // Only characters of code page 437 ('?' is what the others become).
        EXPECT_EQ(console::Cp437ToUtf8(console::ToCp437(run.text)), run.text);
        ASSERT_LE(length, 80) << run.text;
        if (c + length - 1 > 80) {  // the fit rule: the run starts the next row
          ++r;
          c = 1;
        }
        ASSERT_LE(r, 24) << "the page would scroll: " << run.text;
        int overlap = 0;
        for (int i = 0; i < length; ++i) {
          if (!taken.insert({r, c + i}).second && overlap == 0) overlap = c + i;
        }
        EXPECT_EQ(overlap, 0) << "row " << r << " column " << overlap
                              << " written twice: " << run.text;
        c += length;
        if (c > 80 && &run != &row.Runs().back()) {
          ++r;
          c = 1;
        }
      }
    }
  }
}

struct FixedText {
  int topic, page;
  int firstRow, lastRow;  // the rows where the text may stand
  int column;             // 0: anywhere on those rows, after the runs before it
  int color;
  std::string text;
};

const FixedText kFixedTexts[] = {
    {1, 1, 1, 1, 20, 14, "Le son : aspect physique"},
    {1, 1, 14, 14, 1, 7, "   Infrasons : f < 20 Hz      Ultrasons : f > 20 kHz"},
    {1, 1, 15, 15, 0, 3, " c=331,5*sqr(T/273)"},
    {1, 1, 19, 19, 0, 7, "T=1/f"},
    {1, 1, 20, 21, 0, 7, "Lambda=c/f"},
    {1, 1, 20, 21, 0, 7, "Lambda=cT"},
    {2, 1, 1, 1, 5, 14, "Influence de la pièce, éléments d'acoustique architecturale."},
    {2, 1, 1, 1, 70, 7, "(Page 1/3)"},
    {2, 1, 6, 6, 1, 14,
     "1 Ses qualités d'isolation acoustique des bruits en provenance de l'extérieur."},
    {2, 1, 9, 9, 1, 14,
     "2 Ses dimensions et les fréquences propres (de résonance) qui en découlent."},
    {2, 1, 12, 12, 0, 3, "f=(c/2)*sqr((n1/l)^2+(n2/p)^2+(n3/h)^2)"},
    {2, 2, 1, 1, 1, 14, "3 Temps de réverbération global de la salle."},
    {2, 2, 1, 1, 70, 7, "(Page 2/3)"},
    {2, 2, 15, 15, 0, 3, "T=k.V^(1/3)"},
    {2, 2, 17, 17, 1, 7,
     "Edifice religieux : k=0.1      Concert : k=0.09      Conférence : k=0.075"},
    {2, 3, 1, 1, 1, 14, "4 Répartition dans la salle des faces réfléchissantes et absorbantes."},
    {2, 3, 1, 1, 70, 7, "(Page 3/3)"},
    {3, 1, 1, 1, 20, 14, "Perception physiologique, aspect musical"},
    {3, 1, 3, 4, 0, 7, "La3/440Hz ; Si3/493.883Hz ; La4/880Hz"},
    {3, 1, 12, 13, 0, 7, "L(dB)=20log(P/Po)=10log(I/Io)"},
    {3, 1, 14, 14, 1, 7, "0dB de référence : Po=2.10^(-5) Pa ou Io=10^(-12) W/m² "},
    {4, 1, 1, 1, 20, 14, "  Le Haut-Parleur électrodynamique"},
    {4, 1, 1, 1, 70, 7, "(page 1/2)"},
    {4, 1, 4, 6, 1, 14, "Le moteur "},
    {4, 1, 7, 9, 1, 14, "La membrane "},
    {4, 1, 10, 12, 1, 14, "Le saladier "},
    {4, 1, 18, 18, 1, 14, "Rcc "},
    {4, 1, 20, 20, 1, 14, "Fr "},
    {4, 1, 21, 21, 0, 3, "f=1/(2*pi*sqr(Mm*C))"},
    {4, 2, 1, 1, 20, 14, "  Le Haut-Parleur électrodynamique"},
    {4, 2, 1, 1, 70, 7, "(Page 2/2)"},
    {4, 2, 3, 5, 0, 7, "f=sqr(k/m)/(2*pi)"},
    {4, 2, 8, 8, 0, 14, "Qts, "},
    {4, 2, 10, 11, 1, 14, "Vas "},
    {5, 1, 1, 1, 16, 14, "  Règles générales de fabrication des enceintes"},
    {5, 1, 2, 2, 1, 7, "1) Ne pas descendre en dessous de 22 mm d'épaisseur pour le bois utilisé."},
    {5, 1, 3, 3, 1, 7, "2) Préférer l'aggloméré dense ou le médium au contre-plaqué qui résonne."},
    {5, 1, 4, 4, 1, 7, "3) Ne pas hésiter à rigidifier les grandes faces au moyen de tasseaux."},
    {5, 1, 5, 5, 1, 7, "4) La profondeur intérieure doit être supérieure au diamètre du HP afin "},
    {5, 1, 6, 6, 1, 7,
     "  d'éviter les réflexions sur la face arrière (qu'on amortira soigneusement)."},
    {5, 1, 7, 7, 1, 7, "5) Ne pas monter le HP derrière la face avant mais en apparent."},
    {5, 1, 8, 8, 1, 7, "6) La largeur extérieure ne doit pas dépasser le double du diamètre du HP"},
    {5, 1, 9, 9, 1, 7, "7) La hauteur intérieure se calcule en dernier (cote non critique)."},
    {5, 1, 10, 10, 1, 7, "8) Dans le cas d'une enceinte close, l'étanchéité doit être parfaite."},
    {5, 1, 11, 11, 1, 7, "9) Bornier arrière : bananes 4mm, fixé de façon étanche."},
    {5, 1, 12, 12, 1, 7,
     "10) Section des câbles Ampli/Enceintes > 2x1 mm²  par exemple du 2x2,5 mm²."},
    {5, 1, 13, 13, 1, 7,
     "11) Les câbles droite et gauche doivent être identiques (même type, longueur)."},
    {5, 1, 14, 14, 1, 7,
     "12) L'absorbant acoustique peut être de la laine de verre, de roche, de la"},
    {5, 1, 15, 15, 1, 7,
     "   mousse, du feutre, du filtre de hotte aspirante. On peut tout tester..."},
    {5, 1, 16, 16, 1, 7, "          ... Bannir quand même le polystyrène et les boites d'oeufs."},
    {5, 1, 17, 17, 1, 7, "13) L'absorbant peut être collé ou agrafé sur les faces internes (Bass-"},
    {5, 1, 18, 18, 1, 7,
     "   reflex ou closes), ou être mis en vrac (closes). Opérer plusieurs essais."},
    {5, 1, 19, 19, 1, 7,
     "14) Gamme de volumes conseillée Diam. 13cm : 6 à 30 L  Diam. 17 cm : 8 à 50 L"},
    {5, 1, 20, 20, 1, 7, "   La contrainte Vc(L) < Diam.HP(mm)/2 a ainsi pour but d'éviter de"},
    {5, 1, 21, 21, 1, 7,
     "   travailler avec des volumes énormes qui abaisseraient peu f-3dB (notée F3)"},
    {5, 1, 22, 22, 1, 7, "   et qui poseraient des problèmes de proportions d'ébénisterie."},
    {5, 1, 23, 23, 1, 7,
     "15) Arrondir les arêtes de la face avant améliorera la définition musicale."},
    {5, 1, 24, 24, 1, 7,
     "16) Implanter le tweeter tout près du medium (=> source quasi-ponctuelle)."},
    {6, 1, 1, 1, 1, 14, " Enceintes closes"},
    {6, 1, 3, 5, 0, 7, "0.707 < Qtc < 1"},
    {6, 1, 7, 7, 1, 7, "    Les formules usuelles de calcul des enceintes closes sont :"},
    {6, 1, 8, 8, 1, 3, " Fc=Qtc*Fr/Qts           A=1/(Qtc^2)-2      F3=Fc*sqr((A+sqr(A*A+4))/2)"},
    {6, 1, 9, 9, 1, 3, " R(dB)=10*log(1/(2+A))     Vc=Vas/((Qtc/Qts)^2-1)"},
    {6, 1, 10, 10, 1, 7, "   Où Fr=freq résonn. HP à l'air libre,   Fc=freq rés HP en enceinte"},
    {6, 1, 11, 11, 1, 7, "      F3= freq Inf coupure -3dB, R(dB)=niveau à Fc, Vc= volume enceinte"},
    {6, 1, 12, 12, 1, 7,
     " Qtc=coefficient de surtension de l'enceinte, fonction décroissante de Vc."},
    {6, 1, 14, 14, 1, 14, "Mesures usuelles"},
    {7, 1, 1, 1, 20, 14, "  Calcul d'évents, enceintes bass reflex"},
    {7, 1, 2, 2, 1, 14, "Résonateur d'Helmholtz : "},
    {7, 1, 5, 5, 0, 3, "f=(c/(2*pi))*(sqr(S/(L*V))"},
    {7, 1, 6, 6, 1, 14, "Calculs d'évents : "},
    {7, 1, 10, 10, 1, 7, "Surf évent > (Surf HP)/5 assure un effet d'anti-résonance suffisant."},
    {7, 1, 11, 11, 1, 3, "  L=29830*S/((fb^2)*Vb) "},
    {7, 1, 11, 11, 25, 7, "lie la longueur L  (cm) de l'évent,"},
    {7, 1, 12, 12, 1, 7, "  à S (cm²) section de l'évent, à fb  (Hz) freq résonance de l'enceinte"},
    {7, 1, 13, 13, 1, 7,
     "                           et   à Vb  (L) volume intérieur de l'enceinte"},
    {7, 1, 14, 14, 1, 7, "Termes correctifs de Snyder : opérer ensuite "},
    {7, 1, 15, 15, 16, 3, "-0,825.sqr(S)"},
    {7, 1, 15, 15, 29, 7, " dans le cas d'un évent bafflé d'un seul côté"},
    {7, 1, 16, 16, 16, 3, "-0,91 .sqr(S)"},
    {7, 1, 16, 16, 29, 7, " dans le cas d'un évent bafflé des deux côtés."},
    {7, 1, 19, 19, 1, 14, "Bass reflex simplifié : "},
    {7, 1, 19, 19, 25, 3, "Vb=Vas*S*Qts^2 ; F3=Fr*SQR(Vas/Vb) ; Fb=0.39*Fr/Qts"},
    {7, 1, 20, 20, 1, 7,
     "5.7 < S < 8 donne l'intervalle dans lequel la courbe de réponse sera bonne."},
    {7, 1, 23, 23, 1, 14, "Bass reflex rigoureux : "},
    {7, 1, 24, 24, 14, 3, "Vb=Vas*S*Qts^2 ; F3=Fr*((Vas/Vb)^0.44) ; Fb=Fr*((Vas/Vb)^0.31)"},
    {8, 1, 1, 1, 20, 14, "Le filtrage passif en 2 et 3 voies"},
    {8, 1, 1, 1, 70, 7, "(Page 1/3)"},
    {8, 1, 2, 4, 0, 7, "Z=1/(2*pi*f*C)"},
    {8, 1, 2, 4, 0, 7, "C=1/(2piZf)"},
    {8, 1, 2, 4, 0, 7, "C=k/(Zf)"},
    {8, 1, 2, 4, 0, 7, "k=159155"},
    {8, 1, 5, 5, 1, 7,
     "Notations : zbomed= impédance du boomer-medium, ztwee= impédance du tweeter"},
    {8, 1, 6, 6, 1, 7, "Câblages  : voir dans le programme."},
    {8, 1, 7, 7, 1, 7,
     "2 voies  6dB/oct Butterworth   L=159.15494*zbomed/f   C=159154.94/(f*ztwee)"},
    {8, 1, 8, 8, 1, 7, "2 voies 12dB/oct Butterworth  C1=112540/(f*zbomed)   L1=225*zbomed/f"},
    {8, 1, 9, 9, 1, 7, "                              C2=112540/(f*ztwee)    L2=225*ztwee/f"},
    {8, 1, 10, 10, 1, 7,
     "2 voies 12dB/oct Link.-Riley  L1=318.31*zbomed/f     C1=79577/(f*zbomed)"},
    {8, 1, 11, 11, 1, 7, "                              L2=318.31*ztwee/f      C2=79577/(f*ztwee)"},
    {8, 1, 12, 12, 1, 7, "2 voies 18dB/oct Butterworth L11=239*zbomed/f       L12=80*zbomed/f"},
    {8, 1, 13, 13, 1, 7,
     "                              L2=119*ztwee/f         C1=212207/(zbomed*f)"},
    {8, 1, 14, 14, 1, 7,
     "                             C21=106103/(ztwee*f)   C22=318310/(ztwee*f)"},
    {8, 1, 15, 15, 1, 7,
     "3 voies  6dB/oct  Butt.       L1=159.155*zboom/f1    L2=159.155*zmed2/f2"},
    {8, 1, 16, 16, 1, 7,
     "                              C2=159155/(zmed1*f1)   C3=159155/(ztwee*f2)"},
    {8, 1, 17, 17, 1, 7,
     "3 voies 12dB/oct Butt.        L1=225*zboom/f1        C1=112540/(zboom*f1)"},
    {8, 1, 18, 18, 1, 7, "                              C2=112540/(zmed1*f1)   L2=225*zmed1/f1"},
    {8, 1, 19, 19, 1, 7,
     "                              L3=225*zmed2/f2        C3=112540/(zmed2*f2)"},
    {8, 1, 20, 20, 1, 7, "                              C4=112540/(ztwee*f2)   L4=225*ztwee/f2"},
    {8, 1, 21, 21, 1, 7,
     "3 voies 12dB/oct Link.        L1=318.31*zboom/f1     C1=79577/(zboom*f1)"},
    {8, 1, 22, 22, 1, 7, "                              C2=79577/(zmed1*f1)    L2=318.31*zmed1/f1"},
    {8, 1, 23, 23, 1, 7,
     "                              L3=318.31*zmed2/f2     C3=79577/(zmed2*f2)"},
    {8, 1, 24, 24, 1, 7, "                              C4=79577/(ztwee*f2)    L4=318.31*ztwee/f2"},
    {8, 2, 1, 1, 1, 14, "Choix de la fréquence de coupure"},
    {8, 2, 1, 1, 70, 7, "(Page 2/3)"},
    {8, 2, 8, 8, 1, 14, "Valeurs exactes des impédances de HP pour calcul"},
    {8, 2, 11, 11, 1, 14, "Pentes de coupure des filtres"},
    {8, 3, 1, 1, 1, 14, "Medium filler au premier ordre"},
    {8, 3, 1, 1, 70, 7, "(Page 3/3)"},
    {8, 3, 5, 5, 1, 3, "C=(w2/w1-w1/w2)/(z2*w1+z1*w2)  L=(z2*w2+1/C)/(w2^2)"},
    {8, 3, 9, 9, 1, 14, "Compensation d'impédance Boomer"},
    {8, 3, 12, 12, 1, 3, "R=1.25*Rcc  C=L/(1562.5*Rcc*Rcc)"},
    {8, 3, 14, 14, 1, 14, "Atténuation d'un haut-parleur"},
    {8, 3, 16, 16, 0, 3, "R=Zhp(10^(-A/20)-1)"},
    {8, 3, 16, 16, 0, 7, " avec A(dB)<0"},
    {8, 3, 22, 22, 1, 3, "     Rs=Zhp(1-10^(A/20))   Rd=Zhp(Zhp-Rs)/Rs"},
};

// Draws every page on a fresh screen and finds each fixed text at its row,
// column and colour, the page counters and the wait-free row 25 included.
TEST(FormularyPages, FixedTextsStandAtTheirPlaceInTheirColour) {
  for (const FixedText& fixed : kFixedTexts) {
    SCOPED_TRACE("topic " + std::to_string(fixed.topic) + " page " + std::to_string(fixed.page) +
                 ": " + fixed.text);
    const FormularyTopic* topic = FindTopic(fixed.topic);
    ASSERT_NE(topic, nullptr);
    ASSERT_LE(fixed.page, static_cast<int>(topic->pages.size()));
    HeadlessConsole c;
    DrawPage(c.screen, topic->pages[static_cast<std::size_t>(fixed.page - 1)]);
    const int length = Cells(fixed.text);
    int foundRow = 0;
    int foundColumn = 0;
    for (int row = fixed.firstRow; row <= fixed.lastRow && foundRow == 0; ++row) {
      if (fixed.column != 0) {
        if (c.At(row, fixed.column, length) == fixed.text) {
          foundRow = row;
          foundColumn = fixed.column;
        }
        continue;
      }
      const std::string text = c.Row(row);
      const std::size_t at = text.find(fixed.text);
      if (at != std::string::npos) {
        foundRow = row;
        foundColumn = Cells(text.substr(0, at)) + 1;
      }
    }
    if (foundRow == 0) {
      ADD_FAILURE() << "not found; row " << fixed.firstRow << ": [" << c.Row(fixed.firstRow) << "]";
      continue;
    }
    for (int i = 0; i < length; ++i) {
      EXPECT_EQ(c.screen.Cell(foundRow, foundColumn + i).color.foreground, fixed.color)
          << "row " << foundRow << " column " << foundColumn + i;
    }
    EXPECT_EQ(c.Trimmed(25), "");
    EXPECT_EQ(c.screen.CurrentColor().foreground, 7);
  }
}

// The formula table of the filters keeps its "=" in columns 33 and 56.
TEST(FormularyPages, FilterFormulasStandInTwoAlignedColumns) {
  HeadlessConsole c;
  DrawPage(c.screen, FindTopic(8)->pages[0]);
  for (int row = 7; row <= 24; ++row) {
    const std::string text = c.Row(row);
    const std::size_t first = text.find('=');
    ASSERT_NE(first, std::string::npos) << "row " << row;
    EXPECT_EQ(first + 1, 33u) << "row " << row << ": " << text;
    EXPECT_EQ(text.find('=', first + 1) + 1, 56u) << "row " << row << ": " << text;
  }
}

// Rows 2 and 6 of the vent page hold only their heading: the sentence after
// it is too long for the rest of the row and starts the next one.
TEST(FormularyPages, VentHeadingsPushTheirSentenceToTheNextRow) {
  HeadlessConsole c;
  DrawPage(c.screen, FindTopic(7)->pages[0]);
  EXPECT_EQ(c.Trimmed(2), "Résonateur d'Helmholtz :");
  EXPECT_EQ(c.Trimmed(6), "Calculs d'évents :");
  for (int row : {3, 7}) {
    EXPECT_NE(c.At(row, 1, 1), " ") << "row " << row;
    EXPECT_EQ(c.screen.Cell(row, 1).color.foreground, 7) << "row " << row;
  }
  EXPECT_EQ(c.screen.Cell(2, 1).color.foreground, 14);
  EXPECT_EQ(c.screen.Cell(6, 1).color.foreground, 14);
}

}  // namespace
}  // namespace kaldorex::formulary
