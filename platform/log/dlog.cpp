/*
 * Implements the dlog print calls on top of an in-process record. Each accepted line is formatted
 * into a fixed buffer, appended to a queue whose estimated byte cost is capped, and echoed to
 * stderr when its priority reaches the current threshold. The queue, its byte total and the mutex
 * are function-local statics made on first use. keep() and every ct::log reader take that same
 * mutex. The stderr threshold is read once from CONTACTS_LOG_LEVEL and can later be replaced with
 * dlog_set_stderr_priority.
 */
#include "dlog.h"
#include "LogSink.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <unistd.h>

namespace {

// The newest lines are kept up to this size (a ring, as the system log is):
// a long-running process keeps a bounded tail, not its whole history.
constexpr size_t kMaxKeptBytes = 64 * 1024;
// Longer formatted text is cut by vsnprintf to 4095 bytes plus the terminator.
constexpr size_t kMaxLineBytes = 4096;
// What a kept line costs beside its texts (entry, string buffers rounded up
// by the allocator, queue slot), as measured.
constexpr size_t kLineOverheadBytes = 160;

std::mutex& sinkMutex()
{
	static std::mutex m;
	return m;
}

std::deque<ct::log::Entry>& sink()
{
	static std::deque<ct::log::Entry> lines;
	return lines;
}

size_t& keptBytes()
{
	static size_t bytes = 0;
	return bytes;
}

size_t costOf(const ct::log::Entry& e)
{
	return e.tag.size() + e.text.size() + kLineOverheadBytes;
}

log_priority priorityFromEnv()
{
	const char* level = getenv("CONTACTS_LOG_LEVEL");
	if (!level)
		return DLOG_INFO;
	// Names must match exactly, so case matters: "WARN" or "warning" falls through to DLOG_INFO,
	// the same as an unset variable.
	struct { const char* name; log_priority prio; } const names[] = {
		{"verbose", DLOG_VERBOSE}, {"debug", DLOG_DEBUG}, {"info", DLOG_INFO},
		{"warn", DLOG_WARN}, {"error", DLOG_ERROR}, {"silent", DLOG_SILENT},
	};
	for (const auto& n : names)
		if (strcmp(level, n.name) == 0)
			return n.prio;
	return DLOG_INFO;
}

std::atomic<int>& stderrPriority()
{
	// The static is built on the first call, so a later change to the environment variable has no
	// effect; only dlog_set_stderr_priority moves the threshold after that.
	static std::atomic<int> prio{priorityFromEnv()};
	return prio;
}

char priorityLetter(log_priority prio)
{
	static const char letters[] = "??VDIWEFS";
	// The letter table is indexed directly by the priority value; anything at or past
	// DLOG_PRIO_MAX prints '?'.
	return prio < DLOG_PRIO_MAX ? letters[prio] : '?';
}

void keep(log_priority prio, const char* tag, const char* text)
{
	std::lock_guard<std::mutex> lock(sinkMutex());
	auto& lines = sink();
	lines.push_back({prio, tag, text});
	keptBytes() += costOf(lines.back());
	// The size() > 1 test always keeps the newest line, even one whose cost alone passes the cap.
	// For example, a 4000-byte text with a 10-byte tag costs 4170, and the oldest lines are
	// dropped until the total is at most 65536.
	while (keptBytes() > kMaxKeptBytes && lines.size() > 1) {
		keptBytes() -= costOf(lines.front());
		lines.pop_front();
	}
}

bool matches(const ct::log::Entry& e, const std::string& needle, log_priority prio)
{
	return (prio == DLOG_UNKNOWN || e.priority == prio) && e.text.find(needle) != std::string::npos;
}

} // namespace

extern "C" int dlog_vprint(log_priority prio, const char* tag, const char* fmt, va_list ap)
{
	// DLOG_SILENT and higher are refused as line priorities; SILENT only works as a stderr
	// threshold that lets no line through.
	if (!tag || !fmt || prio <= DLOG_DEFAULT || prio >= DLOG_SILENT)
		return DLOG_ERROR_INVALID_PARAMETER;

	char text[kMaxLineBytes];
	// len is the untruncated length, so the value returned at the end can exceed what was kept.
	int len = vsnprintf(text, sizeof(text), fmt, ap);
	if (len < 0)
		return DLOG_ERROR_INVALID_PARAMETER;

	keep(prio, tag, text);
	if (prio >= stderrPriority().load())
		fprintf(stderr, "%c/%s(%5d): %s\n", priorityLetter(prio), tag, (int)getpid(), text);
	return len;
}

extern "C" int dlog_print(log_priority prio, const char* tag, const char* fmt, ...)
{
	va_list ap;
	va_start(ap, fmt);
	int ret = dlog_vprint(prio, tag, fmt, ap);
	va_end(ap);
	return ret;
}

extern "C" void dlog_set_stderr_priority(log_priority prio)
{
	stderrPriority().store(prio);
}

extern "C" const char* dlog_basename(const char* path)
{
	if (!path)
		return "";
	const char* slash = strrchr(path, '/');
	return slash ? slash + 1 : path;
}

namespace ct::log {

std::vector<Entry> entries()
{
	std::lock_guard<std::mutex> lock(sinkMutex());
	// The lines are copied while the lock is held, so the caller can walk the result without
	// holding the lock.
	return {sink().begin(), sink().end()};
}

size_t count(const std::string& needle, log_priority priority)
{
	std::lock_guard<std::mutex> lock(sinkMutex());
	size_t n = 0;
	for (const auto& e : sink())
		n += matches(e, needle, priority) ? 1 : 0;
	return n;
}

bool contains(const std::string& needle, log_priority priority)
{
	return count(needle, priority) > 0;
}

void clear()
{
	std::lock_guard<std::mutex> lock(sinkMutex());
	sink().clear();
	// The byte total is reset together with the lines; otherwise the cap would start dropping
	// lines early.
	keptBytes() = 0;
}

} // namespace ct::log
