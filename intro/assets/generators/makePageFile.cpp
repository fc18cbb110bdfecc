// makepagefile OUTDIR: writes simon.txt, the seven pages the intro shows on its cloth.
//
// Pages 0, 1 and 6 carry a picture in the lower half of the cloth, from the 17th line down, so
// their text stays within the first 14 lines; the other pages are centred from top to bottom.
//
// A shown page lies on the cloth turned by -6.55 degrees, so that a line drops one row every
// 8.7 columns to the right: a short line centred over a longer one sits at the height of the
// longer line's beginning and reads as part of it. So each page is one block of lines that all
// begin in the same column (the block centred on the cloth), with a blank line between a
// heading and its text and between two items.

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
    return abovePicture(centreBlock({
        rule(34),
        "",
        "лунный флюгер представляет",
        "",
        "саймон-волшебник",
        "",
        "simon the sorcerer",
        "",
        "русская версия 1.0",
        "",
        rule(34),
        "",
        "пробел - следующая страница",
    }));
}

PageLines translatedPage()
{
    return abovePicture(centreBlock({
        "что переведено",
        rule(14),
        "",
        "все диалоги и реплики героев,",
        "",
        "описания предметов и мест,",
        "",
        "надписи, меню и сообщения игры:",
        "",
        "тексты файла gamepc и архива simon.gme",
        "",
        "фразы подогнаны под озвучку,",
        "",        "шутки - под русского читателя.",
    }));
}

PageLines teamPage()
{
    return inTheMiddle(centreBlock({
        "над переводом работали",
        rule(22),
        "",
        "перевод текстов",
        "",
        "анна светлова",
        "",        "марк ветров",
        "",
        "редактура",
        "",
        "ольга ясенева",
        "",
        "программы и интро",
        "",
        "илья прутков",
        "",
        "графика и музыка",
        "",
        "дарья лунина",
        "",
        "тестирование",
        "",
        "кирилл заречный",
        "",        "степан боровиков",
    }));
}

PageLines toolsPage()
{
    return inTheMiddle(centreBlock({
        "инструменты",
        rule(11),
        "",
        "quillmark",
        "",
        "экспорт и импорт текстов игры,",
        "",        "разбор скриптов, списки озвучки",
        "",
        "lumivane",
        "",
        "это интро: opengl и свой xm-плеер",
        "",
        "картинки, шрифт и музыку интро",
        "",        "рисуют и пишут наши же программы",
        "",        "(шрифт - из семейства dejavu)",
    }));
}

PageLines thanksPage()
{
    return inTheMiddle(centreBlock({
        "спасибо",
        rule(7),
        "",
        "adventure soft - за чудесную игру",
        "",
        "всем, кто ждал этот перевод",
        "",        "и верил, что он выйдет",
        "",
        "тестерам - за сотни найденных опечаток",
        "",
        "авторам шрифтов dejavu",
        "",
        "и вам - за то, что читаете титры!",
    }));
}

PageLines keysPage()
{
    return inTheMiddle(centreBlock({
        "управление",
        rule(10),
        "",
        "пробел - следующая страница",
        "",
        "m      - музыка вкл./выкл.",
        "",
        "s      - шарики вкл./выкл.",
        "",
        "escape - выход",
    }));
}

PageLines closingPage()
{
    return abovePicture(centreBlock({
        rule(24),
        "",
        "приятной игры!",
        "",
        "пусть волшебник саймон",
        "",        "говорит теперь по-русски",
        "",
        "лунный флюгер, 2026",
        "",
        rule(24),
    }));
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
