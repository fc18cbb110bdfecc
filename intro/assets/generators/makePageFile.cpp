// makepagefile OUTDIR: writes simon.txt, the seven pages the intro shows on its cloth.
//
// Pages 0, 1 and 6 carry a picture in the lower half of the cloth, from the 17th line down, so
// their text stays within the first 16 lines; the other pages are centred from top to bottom.
//
// A shown page lies on the cloth turned by -6.55 degrees, so that a line drops one row every
// 8.7 columns to the right: a short line centred over a longer one sits at the height of the
// longer line's beginning and reads as part of it. So each page is one block of lines that all
// begin in the same column (the block centred on the cloth).
//
// A letter fills its cell of the cloth from edge to edge, and so does a "~": two lines in
// adjacent rows touch. So every line of text has a blank row above and below it, a heading's
// rule too; and where a page lists groups (a role and its names, a tool and what it does),
// three blank rows stand between two groups, so that they read apart.

#include <iostream>
#include <string>
#include <vector>

#include "intro/assets/generators/outputFile.h"
#include "intro/assets/generators/pageFile.h"

namespace {

using namespace assets;

std::string rule(std::size_t length)
{
    return std::string(length, '~');
}

constexpr std::size_t groupGap = 3;

// The lines with a blank row between two of them.
PageLines spaced(const PageLines& lines)
{
    PageLines page;
    for (const std::string& line : lines) {
        if (!page.empty()) {
            page.push_back("");
        }
        page.push_back(line);
    }
    return page;
}

// Groups of lines, each spaced, groupGap blank rows between two groups.
PageLines grouped(const std::vector<PageLines>& groups)
{
    PageLines page;
    for (const PageLines& group : groups) {
        if (!page.empty()) {
            page.insert(page.end(), groupGap, "");
        }
        const PageLines lines = spaced(group);
        page.insert(page.end(), lines.begin(), lines.end());
    }
    return page;
}

// A heading over its rule, as long as the heading, then gap blank rows and the body.
PageLines headed(const std::string& heading, std::size_t ruleLength, std::size_t gap,
                 const PageLines& body)
{
    PageLines page = spaced({heading, rule(ruleLength)});
    page.insert(page.end(), gap, "");
    page.insert(page.end(), body.begin(), body.end());
    return page;
}

// Text above the page picture: one blank line, then the lines.
PageLines abovePicture(const PageLines& lines)
{
    PageLines page = {""};
    for (const std::string& line : lines) {
        page.push_back(line);
    }
    return page;
}

// Blank lines ahead of the text, so that it sits a little above the middle of the cloth.
PageLines inTheMiddle(const PageLines& lines)
{
    const std::size_t lead = lines.size() < 34 ? (34 - lines.size()) / 2 : 0;
    PageLines page(lead, "");
    page.insert(page.end(), lines.begin(), lines.end());
    return page;
}

PageLines titlePage()
{
    return abovePicture(centreBlock(spaced({
        rule(34),
        "лунный флюгер представляет",
        "саймон-волшебник",
        "simon the sorcerer",
        "русская версия 1.0",
        rule(34),
        "пробел - следующая страница",
    })));
}

// Sixteen lines from the top row down, the most the picture leaves.
PageLines translatedPage()
{
    return centreBlock(headed("что переведено", 14, 1,
                              spaced({
                                  "все диалоги и реплики героев,",
                                  "описания предметов и мест,",
                                  "надписи, меню и сообщения игры:",
                                  "тексты файла gamepc и архива simon.gme",
                                  "фразы подогнаны под озвучку,",
                                  "шутки - под русского читателя.",
                              })));
}

PageLines teamPage()
{
    return inTheMiddle(
        centreBlock(headed("над переводом работали", 22, groupGap,
                           grouped({
                               {"перевод текстов", "анна светлова", "марк ветров"},
                               {"редактура", "ольга ясенева"},
                               {"программы и интро", "илья прутков"},
                               {"графика и музыка", "дарья лунина"},
                               {"тестирование", "кирилл заречный", "степан боровиков"},
                           }))));
}

PageLines toolsPage()
{
    return inTheMiddle(centreBlock(headed(
        "инструменты", 11, groupGap,
        grouped({
            {"quillmark", "экспорт и импорт текстов игры,", "разбор скриптов, списки озвучки"},
            {"lumivane", "это интро: opengl и свой xm-плеер"},
            {"картинки, шрифт и музыку интро", "рисуют и пишут наши же программы",
             "(шрифт - из семейства dejavu)"},
        }))));
}

PageLines thanksPage()
{
    return inTheMiddle(centreBlock(headed("спасибо", 7, 1,
                                          spaced({
                                              "adventure soft - за чудесную игру",
                                              "всем, кто ждал этот перевод",
                                              "и верил, что он выйдет",
                                              "тестерам - за сотни найденных опечаток",
                                              "авторам шрифтов dejavu",
                                              "и вам - за то, что читаете титры!",
                                          }))));
}

PageLines keysPage()
{
    return inTheMiddle(centreBlock(headed("управление", 10, 1,
                                          spaced({
                                              "пробел - следующая страница",
                                              "m      - музыка вкл./выкл.",
                                              "s      - шарики вкл./выкл.",
                                              "escape - выход",
                                          }))));
}

PageLines closingPage()
{
    return abovePicture(centreBlock(spaced({
        rule(24),
        "приятной игры!",
        "пусть волшебник саймон",
        "говорит теперь по-русски",
        "лунный флюгер, 2026",
        rule(24),
    })));
}

} // namespace

int main(int argc, char** argv)
{
    GeneratorArgs args;
    if (!parseGeneratorArgs(argc, argv, false, args)) {
        return 2;
    }
    const std::vector<PageLines> pages = {titlePage(),  translatedPage(), teamPage(),   toolsPage(),
                                          thanksPage(), keysPage(),       closingPage()};
    std::string file;
    std::string error;
    if (!buildPageFile(pages, file, error)) {
        std::cerr << "makepagefile: " << error << '\n';
        return 1;
    }
    return writeOutputFile("makepagefile", args.outDir, "simon.txt",
                           std::vector<std::uint8_t>(file.begin(), file.end()))
               ? 0
               : 1;
}
