#pragma once
// The figures of each run, collected by name as the console reports them, for the
// closing table a benchmark program prints beside its floors: the median where
// repetitions were asked for, else the one run.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace tolva::bench {

struct RunFigures {
    double real = 0;  // wall time in the run's own unit
    double cpu = 0;   // CPU time in the run's own unit
    benchmark::TimeUnit unit = benchmark::kNanosecond;
    std::map<std::string, double> counters;

    double counter(const std::string& name) const {
        const auto it = counters.find(name);
        return it == counters.end() ? 0 : it->second;
    }
    // The CPU time in microseconds, whatever the run's unit.
    double cpuMicroseconds() const {
        switch (unit) {
        case benchmark::kNanosecond: return cpu / 1000;
        case benchmark::kMicrosecond: return cpu;
        case benchmark::kMillisecond: return cpu * 1000;
        case benchmark::kSecond: return cpu * 1e6;
        }
        return cpu;
    }
};

class RunTable : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            std::string name;
            if (r.run_type == Run::RT_Iteration && r.repetitions <= 1)
                name = r.benchmark_name();
            else if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                name = r.run_name.str();
            else
                continue;
            RunFigures f{r.GetAdjustedRealTime(), r.GetAdjustedCPUTime(), r.time_unit, {}};
            for (const auto& [key, c] : r.counters) f.counters[key] = c.value;
            runs_[name] = std::move(f);
        }
    }

    // The run of that name ("BM_Print/80"), or nullptr when it did not run.
    const RunFigures* find(const std::string& name) const {
        const auto it = runs_.find(name);
        return it == runs_.end() ? nullptr : &it->second;
    }
    const std::map<std::string, RunFigures>& runs() const { return runs_; }

    // The runs of one benchmark by their argument ("BM_Key/255" under "BM_Key").
    std::map<int, const RunFigures*> byArgument(const std::string& benchmarkName) const {
        std::map<int, const RunFigures*> out;
        const std::string prefix = benchmarkName + "/";
        for (const auto& [name, f] : runs_)
            if (name.compare(0, prefix.size(), prefix) == 0) out[std::stoi(name.substr(prefix.size()))] = &f;
        return out;
    }

private:
    std::map<std::string, RunFigures> runs_;
};

}  // namespace tolva::bench
