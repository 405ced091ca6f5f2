#include "cli/batch_run.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <future>
#include <mutex>
#include <thread>
#include <utility>

#include "cli/case_input.h"
#include "cli/thread_pool.h"
#include "platform/abnormal_end.h"

namespace kx {

namespace {

using Tally = BatchTally;

// The cases of one piece, computed on the threads of the pool. The threads
// take blocks of cases as they come free, so that a thread that the system
// holds up does not hold up the batch; each block has an output of its
// own, and the outputs in order make the batch's output.
class Batch {
 public:
  explicit Batch(const std::vector<std::unique_ptr<CaseWork>>& work)
      : work_(work), workers_(work.size()), pool_(work.size()) {}

  // The outputs of the batch, one a block. What a thread throws (memory
  // that cannot be had) is thrown here, on the caller's thread, once every
  // thread has stopped: an exception must not leave a thread of the pool.
  std::vector<std::string>& Run(std::string_view text, const std::vector<InputRecord>& recs, const std::string& name,
                                long first_case, Tally& tally) {
    constexpr size_t kBlock = 64;
    const size_t n = recs.size(), blocks = (n + kBlock - 1) / kBlock;
    // Two sets of outputs by turns: one is being written while the next
    // batch fills the other, each with the memory the writer left it.
    std::vector<std::string>& outs = outs_[turn_ ^= 1];
    outs.resize(blocks);
    std::atomic<size_t> next{0};
    std::exception_ptr failure;
    std::mutex failure_lock;
    // Every worker's tally anew, whether or not it runs: a batch of one
    // block runs on the caller's thread alone.
    for (Worker& w : workers_) {
      w.tally = {};
      w.errors.clear();
    }
    const auto run_blocks = [&](size_t j) {
      CaseWork& work = *work_[j];
      Worker& w = workers_[j];
      for (size_t b; (b = next.fetch_add(1, std::memory_order_relaxed)) < blocks;) {
        // Appended to on the worker's own stack: strings side by side in
        // `outs` would share cache lines and slow every thread down.
        std::string out;
        out.swap(outs[b]);
        out.clear();
        for (size_t k = b * kBlock; k < std::min(n, (b + 1) * kBlock); ++k) {
          const InputRecord& r = recs[k];
          const long no = first_case + long(k);
          const CaseVerdict* v;
          if (r.too_long) {
            w.too_long = TooLongVerdict(r.line);
            work.Refuse(no, w.too_long, out);
            v = &w.too_long;
          } else {
            v = &work.Run({text.substr(r.offset, r.length), text.size() - r.offset + CasePadding(), r.line, no}, out);
          }
          if (v->ok) continue;
          if (!v->no_json()) {
            ++w.tally.refused;
            continue;
          }
          ++w.tally.bad_json;
          w.errors.emplace_back(no, std::string(kProgram) + name + ", Zeile " + std::to_string(v->line) + ", Spalte " +
                                        std::to_string(v->column) + ": " + v->message + "\n");
        }
        out.swap(outs[b]);
      }
    };
    const std::function<void(size_t)> task = [&](size_t j) {
      try {
        run_blocks(j);
      } catch (...) {
        next.store(blocks, std::memory_order_relaxed);  // the other threads stop at their next block
        const std::lock_guard lock(failure_lock);
        if (!failure) failure = std::current_exception();
      }
    };
    if (blocks > 1)
      pool_.Run(task);
    else
      task(0);
    if (failure) std::rethrow_exception(failure);
    std::vector<std::pair<long, std::string>> all;
    for (const Worker& w : workers_) {
      all.insert(all.end(), w.errors.begin(), w.errors.end());
      tally.refused += w.tally.refused;
      tally.bad_json += w.tally.bad_json;
    }
    std::sort(all.begin(), all.end());
    errors.clear();
    for (const auto& e : all) errors += e.second;
    return outs;
  }

  // The messages of the last batch's cases without valid JSON.
  std::string errors;

 private:
  struct alignas(64) Worker {
    Tally tally;
    CaseVerdict too_long;
    std::vector<std::pair<long, std::string>> errors;  // case number, message
  };
  const std::vector<std::unique_ptr<CaseWork>>& work_;
  std::vector<Worker> workers_;
  Pool pool_;
  std::vector<std::string> outs_[2];
  int turn_ = 0;
};

// The most memory the output of a block keeps once written, for the next
// batch that fills it; 64 lines with every field take some 250 kB.
constexpr size_t kKeptBlockBytes = size_t(4) << 20;

// A block's output once written: it keeps its memory only while that is
// about what the block took. A block of a line of many meshes gives it back
// at once, and so does one that took less than half of what it holds, so
// that the outputs hold no more than twice what the last batches took,
// however many batches come and wherever their large blocks fall.
void Written(std::string& out) {
  if (out.capacity() > kKeptBlockBytes || out.capacity() > 2 * out.size()) std::string().swap(out);
}

// Writes the outputs of one batch while the next one is computed.
class Writer {
 public:
  explicit Writer(CliIo& io) : io_(io) {}
  // A write that failed while the run ends for another reason is not
  // reported twice: the reason at hand is.
  ~Writer() {
    try {
      Wait();
    } catch (const std::exception&) {
    }
  }
  // `outs` belong to the writer until the next Put or Wait returns.
  void Put(std::vector<std::string>& outs) {
    Wait();
    pending_ = std::async(std::launch::async, [this, &outs] {
      for (std::string& s : outs) {
        io_.out(s);
        Written(s);
      }
    });
  }
  // Messages for standard error, after the outputs before them.
  void Err(std::string_view s) {
    Wait();
    io_.err(s);
  }
  void Wait() {
    if (pending_.valid()) pending_.get();  // rethrows a failed write
  }

 private:
  CliIo& io_;
  std::future<void> pending_;
};

}  // namespace

int BatchStatus(const BatchTally& t) { return t.bad_json || t.given_up || t.unread ? 2 : t.refused ? 1 : 0; }

void BatchSummary(const BatchTally& t, CliIo& io) {
  const long refused = t.refused + t.bad_json;
  if (t.cases == 0 && !t.given_up)
    io.err(std::string(kProgram) + "keine Fälle\n");
  else if (refused)
    io.err(std::string(kProgram) + std::to_string(refused) + " von " + std::to_string(t.cases) +
           (t.cases == 1 ? " Fall" : " Fällen") + " abgewiesen" +
           (t.bad_json ? " (" + std::to_string(t.bad_json) + " ohne gültiges JSON)" : "") + "\n");
}

int VerdictStatus(const CaseVerdict& v) { return v.ok ? 0 : v.no_json() ? 2 : 1; }

int BatchThreads(int jobs) { return jobs > 0 ? jobs : int(std::max(1u, std::thread::hardware_concurrency())); }

std::vector<std::string> BatchInputs(const std::vector<std::string>& files) {
  return files.empty() ? std::vector<std::string>{"-"} : files;
}

std::string InputName(const std::string& file) { return file == "-" ? "Standardeingabe" : file; }

CaseVerdict TooLongVerdict(int line) {
  return JsonVerdict(line, 1, "Fall länger als " + std::to_string(kMaxCaseBytes) + " Bytes");
}

bool SplitSource(ByteSource& src, const std::string& name, size_t chunk,
                 const std::function<bool(std::string_view text, const std::vector<InputRecord>&)>& batch,
                 const std::function<void(std::string_view)>& err) {
  CaseSplitter splitter;
  std::string buf;
  size_t used = 0;  // bytes of input in buf, the rest is padding
  for (bool end = false; !end;) {
    buf.resize(std::max(buf.size(), used + chunk + CasePadding()));
    const size_t got = src.Read(buf.data() + used, chunk);
    end = got == 0;
    used += got;
    size_t consumed = 0;
    const std::string_view text(buf.data(), used);
    const auto recs = splitter.Split(text, end, consumed);
    if (!recs.empty() && !batch(text, recs)) return true;
    if (splitter.given_up()) {
      err(std::string(kProgram) + name + ", Zeile " + std::to_string(splitter.given_up_line()) +
          ": kein Zeilenende innerhalb von " + std::to_string(kMaxCaseBytes) + " Bytes, Eingabe abgebrochen\n");
      return false;
    }
    buf.erase(0, consumed);
    used -= consumed;
  }
  return true;
}

int RunBatch(const BatchOptions& o, CliIo& io, const std::vector<std::unique_ptr<CaseWork>>& work,
             const std::string& head) {
  Batch batch(work);
  Tally tally;
  {
    Writer writer(io);
    if (!head.empty()) io.out(head);
    for (const std::string& file : BatchInputs(o.files)) {
      const auto src = io.open(file);
      const std::string name = InputName(file);
      const bool whole = SplitSource(
          *src, name, o.chunk,
          [&](std::string_view text, const std::vector<InputRecord>& recs) {
            writer.Put(batch.Run(text, recs, name, tally.cases + 1, tally));
            tally.cases += long(recs.size());
            if (!batch.errors.empty()) writer.Err(std::exchange(batch.errors, {}));
            return true;
          },
          [&](std::string_view message) { writer.Err(message); });
      if (!whole) {
        ++tally.given_up;
        break;
      }
    }
    writer.Wait();
  }
  BatchSummary(tally, io);
  return BatchStatus(tally);
}

}  // namespace kx
