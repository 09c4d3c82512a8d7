// Keeps the machine's processors out of their deep idle states while a benchmark runs, as latency
// benchmarks do: a PM QoS request of 0 us held on /dev/cpu_dma_latency (Linux, root only). On a
// virtual machine that halts its idle processors, each wake-up of a sleeping process costs tens of
// microseconds, twice an exchange (program and simulator): time the line rows would otherwise count
// that is neither the program's nor the line's.
#pragma once

namespace axiora::bench {

class ProcessorsAwake {
  public:
    ProcessorsAwake();
    ~ProcessorsAwake();
    ProcessorsAwake(const ProcessorsAwake&) = delete;
    ProcessorsAwake& operator=(const ProcessorsAwake&) = delete;

    // False where the request could not be made (not root, no such device).
    bool held() const { return descriptor_ >= 0; }

  private:
    int descriptor_ = -1;
};

}  // namespace axiora::bench
