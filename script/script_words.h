// The words that script arguments compare against: option words, state and
// type names, conditions. Each has a code, given to an argument once when its
// script is compiled, so commands compare numbers instead of strings while
// they run. New command families add their words to the list.
#pragma once

#include <cstdint>
#include <string_view>

namespace vantor {

// Each entry X(name, text) is expanded twice, in the same order: once into the enum as kWord_name,
// and once into the text table. A word's code is therefore its place in this list plus one, and
// inserting an entry changes the codes of every word after it. Texts are matched exactly and with
// case, so "norm" has no code. The condition words are symbols, and the option words carry their
// leading "-".
#define VANTOR_SCRIPT_WORDS(X)                                                                      \
    /* result states */                                                                             \
    X(NORM, "NORM") X(ERROR, "ERROR") X(ABORT, "ABORT") X(INC, "INC") X(TRM, "TRM")                 \
    /* script types */                                                                              \
    X(NONE, "NONE") X(CONV, "CONV") X(TRIGGER, "TRIGGER") X(START, "START") X(EXIT, "EXIT")         \
    X(USE, "USE") X(LOOK, "LOOK") X(RENC, "RENC") X(POWER, "POWER")                                 \
    /* map load types, special arguments */                                                         \
    X(LOADGAME, "LOADGAME") X(STARTGAME, "STARTGAME") X(SFLAG, "SFLAG") X(PC, "PC")                 \
    X(DONE, "DONE") X(TARGET, "TARGET") X(NEUSE, "NEUSE") X(WOUNDED, "WOUNDED")                     \
    X(POISONED, "POISONED")                                                                         \
    /* conditions */                                                                                \
    X(EQ, "==") X(NE, "!=") X(GT, ">") X(LT, "<") X(GE, ">=") X(LE, "<=")                           \
    /* Check types */                                                                               \
    X(GENDER, "GENDER") X(RACE, "RACE") X(CLASS, "CLASS") X(XP, "XP") X(LEVEL, "LEVEL")             \
    X(REP, "REP") X(CREDIT, "CREDIT") X(DIR, "DIR") X(ZMDIR, "ZMDIR") X(FP, "FP")                   \
    X(NOWINDMAP, "NOWINDMAP") X(SAVE, "SAVE") X(ENCTAB, "ENCTAB") X(TILEDEFINED, "TILEDEFINED")     \
    X(FEATURE_PARTY, "FEATURE-PARTY")                                                               \
    /* interpreter options */                                                                       \
    X(O_NOT, "-NOT") X(O_ND, "-ND") X(O_APINC, "-APINC") X(O_DONE, "-DONE")                         \
    X(O_RESETAP, "-RESETAP") X(O_ASYNC, "-ASYNC") X(O_SYNC, "-SYNC") X(O_SHOW, "-SHOW")             \
    X(O_PROMPT, "-PROMPT") X(O_ITAG, "-ITAG") X(O_IMESSAGE, "-IMESSAGE") X(O_NNL, "-NNL")           \
    X(O_IPAUSE, "-IPAUSE")                                                                          \
    /* ScriptVal */                                                                                 \
    X(O_GETTARGETVAL, "-GETTARGETVAL") X(O_SETTARGETVAL, "-SETTARGETVAL")                           \
    X(O_GETCREATUREVAL, "-GETCREATUREVAL") X(O_SETCREATUREVAL, "-SETCREATUREVAL")                   \
    X(O_GETACHAR, "-GETACHAR") X(O_SETACHAR, "-SETACHAR") X(O_SETDEFO, "-SETDEFO")                  \
    X(O_GETDEFO, "-GETDEFO") X(O_GETARRAYVAL, "-GETARRAYVAL") X(O_CREATURETOPOS, "-CREATURETOPOS")  \
    X(O_POSTOCREATURE, "-POSTOCREATURE") X(O_SETN, "-SETN") X(O_GETNUMBERVAL, "-GETNUMBERVAL")      \
    X(O_SETNUMBERVAL, "-SETNUMBERVAL") X(O_GETAMOUNTVAL, "-GETAMOUNTVAL")                           \
    X(O_SETAMOUNTVAL, "-SETAMOUNTVAL") X(O_SETDEFN, "-SETDEFN") X(O_GETDEFN, "-GETDEFN")            \
    X(O_GETFLAG, "-GETFLAG") X(O_SETFLAG, "-SETFLAG") X(O_GETKEYWORD, "-GETKEYWORD")                \
    X(O_SETKEYWORD, "-SETKEYWORD") X(O_CHECKN, "-CHECKN") X(O_DISPLAYN, "-DISPLAYN")                \
    /* Flag */                                                                                      \
    X(O_CHECK, "-CHECK") X(O_CHECKBIT, "-CHECKBIT") X(O_TAG, "-TAG") X(O_BRANGE, "-BRANGE")         \
    X(O_SET, "-SET") X(O_SETBIT, "-SETBIT") X(O_DISPLAY, "-DISPLAY")                                \
    /* CMessage, PMessage */                                                                        \
    X(O_NL, "-NL") X(O_PCNAME, "-PCNAME") X(O_CURRENCY, "-CURRENCY") X(O_PRICE, "-PRICE")           \
    X(O_SELLPRICE, "-SELLPRICE") X(O_CREDIT, "-CREDIT") X(O_CREATURE, "-CREATURE") X(O_DIR, "-DIR") \
    X(O_DEF, "-DEF") X(O_DEFARGS, "-DEFARGS") X(O_SPELLNAME, "-SPELLNAME") X(O_SPCOST, "-SPCOST")   \
    X(O_ICOUNT, "-ICOUNT") X(O_SHM, "-SHM") X(O_TARGETX, "-TARGETX") X(O_TARGETY, "-TARGETY")       \
    X(O_TARGETNUMBER, "-TARGETNUMBER") X(O_SFLAG, "-SFLAG") X(O_PARTYONLY, "-PARTYONLY")            \
    X(O_SELL, "-SELL") X(O_EXACT, "-EXACT") X(O_QMULT, "-QMULT") X(O_PMP, "-PMP")                   \
    /* Script, RunTemplateCommands, SetRedraw */                                                    \
    X(O_FN, "-FN") X(O_GETSTATE, "-GETSTATE") X(O_SETCOMMAND, "-SETCOMMAND")                        \
    X(O_COMMAND, "-COMMAND") X(O_ARGS, "-ARGS") X(O_GETARGCOMMAND, "-GETARGCOMMAND")                \
    X(O_SETNEED, "-SETNEED")

// kWordNone is 0, so an argument with no matching word reads 0. kWordCount counts kWordNone too,
// so the table it sizes has one more entry than the list. For example, kWord_NORM is 1 and
// kWord_TRM is 5, whereas kStateNorm and kStateTrm are 0 and 4, so a word code is not a state
// value.
enum ScriptWord : uint16_t {
    kWordNone = 0,
#define VANTOR_WORD_ENUM(name, text) kWord_##name,
    VANTOR_SCRIPT_WORDS(VANTOR_WORD_ENUM)
#undef VANTOR_WORD_ENUM
        kWordCount
};

// The code of a word (exact, case-sensitive), kWordNone for any other text.
ScriptWord LookupScriptWord(std::string_view text);
// The inverse of LookupScriptWord; kWordNone and codes out of range give empty text.
std::string_view ScriptWordText(ScriptWord word);

}  // namespace vantor
