#pragma once

#include <string>
#include <vector>

class Board;
class ResolverDataHolder;

// What must hold whenever the board is quiet (no move being resolved), for tests and bots: every cell holds a
// gear whose view stands, the board accepts picks, and the move finder's index holds exactly the board's
// indexable gears, each under its present keys. Answers the violations as text; none when all is well.
std::vector<std::string> checkQuietBoard(const Board& board, const ResolverDataHolder& holder, bool canClick);
