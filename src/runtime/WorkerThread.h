#pragma once
// Runs a piece of blocking file work (unpacking, copying, archiving, removing) on a thread of its own and
// resumes the awaiting coroutine on the main thread when it ends, with the exception the work threw (or none).

#include <QCoro/QCoroTask>

#include <exception>
#include <functional>

namespace quorvel {

// What became of the work: the exception it threw, or none.
struct WorkOutcome {
    std::exception_ptr failure;
};

QCoro::Task<WorkOutcome> runOffMainThread(std::function<void()> work);

} // namespace quorvel
