#pragma once
// The atlas, read in a worker thread from the moment the loader is made (or from Start), so
// that the program starts without waiting for it. Its first user waits for it (with the busy
// cursor) when the reading has not finished; Loaded tells the user-interface thread when it has.
#include <QObject>
#include <functional>
#include <memory>

class QThread;
class TAtlas;

class TAtlasLoader : public QObject {
  Q_OBJECT
public:
  // Reads the atlas; null when it cannot be built. Runs in the worker thread and touches
  // nothing but the atlas it builds.
  using TLoad = std::function<std::unique_ptr<TAtlas>()>;
  static std::unique_ptr<TAtlas> DefaultLoad();

  // With startNow false the reading waits for Start, or for the first call of Atlas.
  explicit TAtlasLoader(QObject *parent = nullptr, bool startNow = true);  // DefaultLoad
  explicit TAtlasLoader(TLoad load, QObject *parent = nullptr, bool startNow = true);
  // Starts the reading; once only.
  void Start();
  // Waits for the worker.
  ~TAtlasLoader() override;

  bool Ready() const;
  // The atlas, once read (null when it could not be built); waits with the busy cursor while
  // the worker still reads it.
  TAtlas *Atlas();

signals:
  // Emitted once on the user-interface thread after the reading finished.
  void Loaded();

private:
  void Join();

  std::unique_ptr<TAtlas> atlas_;
  QThread *worker_ = nullptr;
  bool joined_ = false;
  bool started_ = false;
};
