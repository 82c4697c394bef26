#pragma once

#include <cstdint>
#include <memory>

namespace eng {

// What an event and its connections share: which listeners were removed.
class EventCore {
 public:
  virtual ~EventCore() = default;
  virtual void Remove(uint64_t id) = 0;
};

// A subscription to an Event. Copyable; Disconnect is idempotent and safe after the event is gone.
class Connection {
 public:
  Connection() = default;
  Connection(std::weak_ptr<EventCore> core, uint64_t id) : core_(std::move(core)), id_(id) {}

  void Disconnect() {
    if (auto core = core_.lock()) core->Remove(id_);
    core_.reset();
    id_ = 0;
  }
  bool Connected() const { return id_ != 0 && !core_.expired(); }

 private:
  std::weak_ptr<EventCore> core_;
  uint64_t id_ = 0;
};

// Disconnects when it goes out of scope: a member of the subscriber ends with it.
class ScopedConnection {
 public:
  ScopedConnection() = default;
  ScopedConnection(Connection c) : connection_(std::move(c)) {}
  ScopedConnection(ScopedConnection&& other) noexcept : connection_(std::move(other.connection_)) {
    other.connection_ = Connection();
  }
  ScopedConnection& operator=(ScopedConnection&& other) noexcept {
    if (this != &other) {
      connection_.Disconnect();
      connection_ = std::move(other.connection_);
      other.connection_ = Connection();
    }
    return *this;
  }
  ScopedConnection(const ScopedConnection&) = delete;
  ScopedConnection& operator=(const ScopedConnection&) = delete;
  ~ScopedConnection() { connection_.Disconnect(); }

  void Disconnect() { connection_.Disconnect(); }
  bool Connected() const { return connection_.Connected(); }

 private:
  Connection connection_;
};

}  // namespace eng
