/*
 * Defines the Search window's settings as globals; reset restores the values they start with.
 */
#include "search/Search_Module.h"

namespace Search_Module
{

qint64 SearchTypePRG = 0;
qint64 SearchTypeSPL = 0;
qint64 SearchCat = 0;
bool SearchLocat = false;
bool SearchWin = false;

void reset()
{
    SearchTypePRG = 0;
    SearchTypeSPL = 0;
    SearchCat = 0;
    SearchLocat = false;
    SearchWin = false;
}

} // namespace Search_Module
