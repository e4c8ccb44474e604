#include "platform/AtlasLoader.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QCursor>
#include <QGuiApplication>
#include <QThread>

#include "platform/Atlas.h"

std::unique_ptr<TAtlas> TAtlasLoader::DefaultLoad() { return std::make_unique<TAtlas>(); }

TAtlasLoader::TAtlasLoader(QObject *parent, bool startNow) : TAtlasLoader(TLoad(DefaultLoad), parent, startNow) {}

TAtlasLoader::TAtlasLoader(TLoad load, QObject *parent, bool startNow) : QObject(parent) {
  worker_ = QThread::create([this, load = std::move(load)] {
    // Below the user-interface thread where cores are few (a thread's own nice value on Linux).
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), 10);
    try {
      atlas_ = load();
    } catch (const std::exception &) {
      atlas_.reset();  // the atlas then answers as missing ("Not Found")
    }
  });
  // Queued to this object's thread: Loaded comes on the user-interface thread.
  connect(worker_, &QThread::finished, this, [this] {
    Join();
    emit Loaded();
  }, Qt::QueuedConnection);
  if (startNow) Start();
}

void TAtlasLoader::Start() {
  if (started_) return;
  started_ = true;
  worker_->start(QThread::LowPriority);
}

TAtlasLoader::~TAtlasLoader() {
  if (worker_) {
    worker_->wait();
    delete worker_;
  }
}

void TAtlasLoader::Join() {
  if (joined_) return;
  Start();
  worker_->wait();  // after this the worker's writes are visible here
  joined_ = true;
}

bool TAtlasLoader::Ready() const { return joined_ || worker_->isFinished(); }

TAtlas *TAtlasLoader::Atlas() {
  if (!joined_) {
    const bool busy = !worker_->isFinished() && qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (busy) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    Join();
    if (busy) QGuiApplication::restoreOverrideCursor();
  }
  return atlas_.get();
}

