// Prints one calculation; a stand-in until the window exists.
#include <cstdio>

#include "calc/candidates.h"
#include "calc/service_texts.h"

// Runs one fixed request through the calculation and prints its candidates as a table. The entries
// fill the matrix, its cells fill the candidate list, and the choice needs both list and entries,
// so the steps can't be reordered. Entries that aren't accepted end it with exit code 1.
int main()
{
    using namespace cx7;
    Entries entries;
    if (ReadEntries({"4", "20", "0", "10"}, InputUnit::mA, OutputUnit::V, U'.', entries) != EntryStatus::Accepted)
        return 1;
    MatrixEvaluation matrix;
    BuildSettingMatrix(entries, matrix);
    CandidateList list;
    BuildCandidateList(matrix.cells, list);
    const auto index = ChooseCandidate(list, entries);
    std::printf("4..20 mA -> 0..10 V: %d candidates, chosen %d\n", list.fAWCnt, index);
    for (const AwRow& row : BuildCandidateTexts(list, index, U'.').SGridAW)
        std::printf("%-10s %-8s %-9s %8s %-9s %8s\n", row[0].c_str(), row[1].c_str(), row[2].c_str(), row[3].c_str(),
                    row[4].c_str(), row[5].c_str());
    return 0;
}
