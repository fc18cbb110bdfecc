/*
 * Sorts characters into line breaking classes and decides, from the classes on both sides of a
 * position, whether a line may break there. A caller maps characters with breakClassOf, which
 * hands those below 0x80 to a separate switch, and passes two classes to breakAllowedBetween. That
 * function tries its rules in order and the first that fits decides, so moving a rule across the
 * test for spaces changes results.
 */
#include "texttool/po/poLineBreaks.h"

#include <initializer_list>

namespace quillmark {

namespace {

BreakClass asciiBreakClass(char32_t c)
{
    if (c >= '0' && c <= '9') {
        return BreakClass::NU;
    }
    switch (c) {
    case ' ':
        return BreakClass::SP;
    case '!':
    case '?':
        return BreakClass::EX;
    case '"':
    case '\'':
        return BreakClass::QU;
    case '$':
    case '+':
    case '\\':
        return BreakClass::PR;
    case '%':
        return BreakClass::PO;
    case '(':
    case '[':
    case '{':
        return BreakClass::OP;
    case ')':
    case ']':
        return BreakClass::CP;
    case '}':
        return BreakClass::CL;
    case ',':
    case '.':
    case ':':
    case ';':
        return BreakClass::IS;
    case '-':
        return BreakClass::HY;
    case '/':
        return BreakClass::SY;
    case '|':
    case '\t':
        return BreakClass::BA;
    default:
        return BreakClass::AL;
    }
}

bool isOneOf(BreakClass c, std::initializer_list<BreakClass> classes)
{
    for (const BreakClass one : classes) {
        if (c == one) {
            return true;
        }
    }
    return false;
}

} // namespace

BreakClass breakClassOf(char32_t c)
{
    if (c < 0x80) {
        return asciiBreakClass(c);
    }
    switch (c) {
    case 0x00A0: // no-break space
    case 0x2011: // non-breaking hyphen
        return BreakClass::GL;
    case 0x00A1: // inverted exclamation mark
    case 0x00BF: // inverted question mark
    case 0x201A: // single low-9 quotation mark
    case 0x201E: // double low-9 quotation mark
        return BreakClass::OP;
    case 0x00A2: // cent
    case 0x00B0: // degree
    case 0x2030: // per mille
        return BreakClass::PO;
    case 0x00A3: // pound
    case 0x00A4: // currency sign
    case 0x00A5: // yen
    case 0x00B1: // plus-minus
    case 0x20AC: // euro
    case 0x2116: // numero
        return BreakClass::PR;
    case 0x00AB: // left guillemet
    case 0x00BB: // right guillemet
    case 0x2018:
    case 0x2019:
    case 0x201C:
    case 0x201D:
    case 0x2039:
    case 0x203A:
        return BreakClass::QU;
    case 0x00AD: // soft hyphen
    case 0x2010: // hyphen
    case 0x2012: // figure dash
    case 0x2013: // en dash
        return BreakClass::BA;
    case 0x00B4: // acute accent
        return BreakClass::BB;
    case 0x2014: // em dash
        return BreakClass::B2;
    case 0x2026: // horizontal ellipsis
        return BreakClass::IN;
    // An unlisted character behaves like a letter, so no break falls between it and a letter
    // beside it.
    default:
        return BreakClass::AL;
    }
}

bool breakAllowedBetween(BreakClass a, BreakClass b, bool spaces)
{
    using enum BreakClass;
    // Rules that hold across spaces too.
    if (isOneOf(b, {CL, CP, EX, IS, SY}) || a == OP || (a == QU && b == OP) ||
        (a == B2 && b == B2)) {
        return false;
    }
    // Past the rules above a space permits the break: "word (" may break before the bracket, "word
    // !" may not break before the mark.
    if (spaces) {
        return true;
    }
    if (a == GL || (b == GL && !isOneOf(a, {BA, HY}))) {
        return false;
    }
    // In "a-b" this keeps the hyphen with the a; the pair of hyphen and b meets no rule and may
    // break.
    if (a == QU || b == QU || isOneOf(b, {BA, HY}) || a == BB) {
        return false;
    }
    if (b == IN) {
        return false;
    }
    if ((a == AL && b == NU) || (a == NU && b == AL)) {
        return false;
    }
    // A written escape such as \n is PR then AL, so this rule keeps the backslash and its letter
    // on one line.
    if ((isOneOf(a, {PR, PO}) && b == AL) || (a == AL && isOneOf(b, {PR, PO}))) {
        return false;
    }
    // Keeps amounts whole: "100%" has NU then PO, "$5" has PR then NU, and "1,000" has IS then NU
    // after the comma.
    if ((isOneOf(a, {CL, CP, NU}) && isOneOf(b, {PO, PR})) || (isOneOf(a, {PO, PR}) && b == OP) ||
        (isOneOf(a, {PO, PR, HY, IS, NU, SY}) && b == NU)) {
        return false;
    }
    // CP is named here and CL is not: a letter may start the next line after "}" but not after
    // ")".
    if ((a == AL && b == AL) || (isOneOf(a, {AL, NU}) && b == OP) ||
        (a == CP && isOneOf(b, {AL, NU}))) {
        return false;
    }
    return true;
}

} // namespace quillmark
