// A pool of worker processes, one per point, fed as they finish; signals end it cleanly.
#include "sweep/workers.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

int default_jobs()
{
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return CPU_COUNT(&set);
    long n = sysconf(_SC_NPROCESSORS_ONLN);
    return n > 0 ? int(n) : 1;
}

// The handler only notes the signal and wakes the poll through a pipe of its own.
static volatile sig_atomic_t stop_signal;
static int wake[2] = {-1, -1};

static void on_signal(int sig)
{
    int saved = errno;
    if (!stop_signal)
        stop_signal = sig;
    if (write(wake[1], "s", 1) < 0) {
        // The pipe is full only when a wake-up is already waiting.
    }
    errno = saved;
}

struct Worker {
    pid_t pid;
    int fd;
    size_t got;
    PointResult result;
};

static bool write_all(int fd, const void* data, size_t n)
{
    const char* p = static_cast<const char*>(data);
    while (n > 0) {
        ssize_t w = write(fd, p, n);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        p += w, n -= size_t(w);
    }
    return true;
}

[[noreturn]] static void worker_main(const SweepOptions& o, const SweepPoint& p, int replica,
                                     int fd, pid_t parent)
{
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    // A worker outliving its sweep would only burn a processor.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
        _exit(1);
    PointResult r;
    std::string error;
    if (!run_point(o, p, replica, &r, &error)) {
        std::fprintf(stderr, "\nising-sweep: %s\n", error.c_str());
        _exit(1);
    }
    _exit(write_all(fd, &r, sizeof r) ? 0 : 1);
}

static bool start_worker(const SweepOptions& o, const SweepPoint& p, int replica,
                         std::vector<Worker>* running, std::string* error)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        *error = std::string("cannot start a worker: ") + std::strerror(errno);
        return false;
    }
    std::fflush(nullptr);
    pid_t parent = getpid();
    pid_t pid = fork();
    if (pid < 0) {
        *error = std::string("cannot start a worker: ") + std::strerror(errno);
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (pid == 0) {
        close(fds[0]);
        close(wake[0]);
        close(wake[1]);
        for (const Worker& w : *running)
            close(w.fd);
        worker_main(o, p, replica, fds[1], parent);
    }
    close(fds[1]);
    running->push_back({pid, fds[0], 0, {}});
    return true;
}

// Reads what is there; true at the end of the worker's output.
static bool read_some(Worker* w)
{
    char* dst = reinterpret_cast<char*>(&w->result) + w->got;
    ssize_t n = read(w->fd, dst, sizeof w->result - w->got);
    if (n < 0)
        return errno != EINTR && errno != EAGAIN;
    if (n == 0)
        return true;
    w->got += size_t(n);
    return false;
}

static std::string describe(const SweepPoint& p)
{
    char text[96];
    std::snprintf(text, sizeof text, "point %d (%dx%d, T = %.9g, clock %lld)", p.index + 1,
                  p.lx, p.ly, double(p.t), (long long)p.clock);
    return text;
}

static std::string how_it_ended(int status)
{
    if (WIFSIGNALED(status))
        return std::string("killed by signal ") + std::to_string(WTERMSIG(status)) + " (" +
               strsignal(WTERMSIG(status)) + ")";
    return "ended with status " + std::to_string(WEXITSTATUS(status)) + " and no result";
}

// The worker's output is all read; true when it brought its whole result.
static bool finish_worker(Worker* w, int* status)
{
    close(w->fd);
    waitpid(w->pid, status, 0);
    return w->got == sizeof w->result && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
}

// Stops the workers still running; a result already written in full still counts.
static void end_all(std::vector<Worker>* running, std::vector<PointResult>* finished)
{
    for (Worker& w : *running) {
        kill(w.pid, SIGKILL);
        int status;
        waitpid(w.pid, &status, 0);
        while (w.got < sizeof w.result && !read_some(&w)) {
        }
        close(w.fd);
        if (w.got == sizeof w.result)
            finished->push_back(w.result);
    }
    running->clear();
}

static void install_handlers(struct sigaction* old_int, struct sigaction* old_term)
{
    stop_signal = 0;
    if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0)
        wake[0] = wake[1] = -1;
    struct sigaction sa = {};
    sa.sa_handler = on_signal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, old_int);
    sigaction(SIGTERM, &sa, old_term);
}

static void remove_handlers(const struct sigaction* old_int, const struct sigaction* old_term)
{
    sigaction(SIGINT, old_int, nullptr);
    sigaction(SIGTERM, old_term, nullptr);
    close(wake[0]);
    close(wake[1]);
    wake[0] = wake[1] = -1;
}

// A point's replicas as they come in; the point is done when the last one is.
struct Collected {
    std::vector<std::vector<PointResult>> runs;  // by place in `points`
    std::vector<int> place;                      // of a point's index
};

static void collect(const SweepOptions& o, const std::vector<SweepPoint>& points,
                    const PointResult& r, Collected* c, SweepOutcome* out,
                    const std::function<void(const PointResult&)>& done)
{
    size_t at = size_t(c->place[size_t(r.index)]);
    c->runs[at].push_back(r);
    if (int(c->runs[at].size()) < o.replicas)
        return;
    std::sort(c->runs[at].begin(), c->runs[at].end(),
              [](const PointResult& a, const PointResult& b) { return a.replica < b.replica; });
    PointResult whole = combine_replicas(o, points[at], c->runs[at]);
    out->results.push_back(whole);
    done(whole);
}

SweepOutcome run_sweep(const SweepOptions& o, const std::vector<SweepPoint>& points, int jobs,
                       const std::function<void(const PointResult&)>& done)
{
    SweepOutcome out;
    struct Task {
        size_t point;
        int replica;
    };
    std::vector<Task> order;
    for (size_t i = 0; i < points.size(); i++)
        for (int r = 0; r < o.replicas; r++)
            order.push_back({i, r});
    // Costliest first, and the hotter of equal ones, whose steps flip more: the last
    // points to start are the quick ones, so the workers finish together.
    std::stable_sort(order.begin(), order.end(), [&](const Task& a, const Task& b) {
        const SweepPoint &pa = points[a.point], &pb = points[b.point];
        double ca = point_cost(o, pa), cb = point_cost(o, pb);
        return ca != cb ? ca > cb : pa.t > pb.t;
    });
    Collected collected;
    collected.runs.resize(points.size());
    int most = 0;
    for (const SweepPoint& p : points)
        most = std::max(most, p.index + 1);
    collected.place.assign(size_t(most), -1);
    for (size_t i = 0; i < points.size(); i++)
        collected.place[size_t(points[i].index)] = int(i);

    struct sigaction old_int, old_term;
    install_handlers(&old_int, &old_term);
    std::vector<Worker> running;
    std::vector<size_t> task_of;  // running[k] runs order[task_of[k]]
    size_t next = 0;
    while (!stop_signal && out.error.empty() && (next < order.size() || !running.empty())) {
        while (next < order.size() && int(running.size()) < jobs) {
            std::string error;
            const Task& t = order[next];
            if (!start_worker(o, points[t.point], t.replica, &running, &error)) {
                if (running.empty())
                    out.error = error;
                break;
            }
            task_of.push_back(next++);
        }
        if (running.empty())
            break;
        std::vector<pollfd> fds;
        for (const Worker& w : running)
            fds.push_back({w.fd, POLLIN, 0});
        fds.push_back({wake[0], POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0)
            continue;  // a signal: the loop's test sees it
        for (size_t k = running.size(); k-- > 0;) {
            if (!fds[k].revents || !read_some(&running[k]))
                continue;
            int status;
            Worker w = running[k];
            running.erase(running.begin() + long(k));
            size_t ti = task_of[k];
            task_of.erase(task_of.begin() + long(k));
            if (finish_worker(&w, &status)) {
                collect(o, points, w.result, &collected, &out, done);
            } else if (WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) {
                // Ctrl+C at a terminal reaches the workers too, maybe before this process.
                if (!stop_signal)
                    stop_signal = SIGINT;
            } else if (out.error.empty()) {
                out.error = describe(points[order[ti].point]) + " " + how_it_ended(status);
            }
        }
    }
    std::vector<PointResult> finished;
    end_all(&running, &finished);
    // A point counts only with all its replicas.
    for (const PointResult& r : finished)
        collect(o, points, r, &collected, &out, [](const PointResult&) {});
    out.stop_signal = stop_signal;
    remove_handlers(&old_int, &old_term);
    std::sort(out.results.begin(), out.results.end(),
              [](const PointResult& a, const PointResult& b) { return a.index < b.index; });
    return out;
}
