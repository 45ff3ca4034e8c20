# chains.py — the event chains of the mission types, written into a Mission.
#
# Chain 0 (label -100) carries the mission itself; chain 1 (-110) the way it can be lost
# besides the player's death. An extermination needs no chain: the last enemy's death
# ends it. Every chain that has nothing more to do waits on the player's death, which
# the game tests first anyway.


def hold(ms, name='hold'):
    ms.raw('wait_dead %s person me next %s' % (name, name))
    return name


def intro(ms, line, nxt, start=0):
    ms.text('t_intro', line)
    ms.raw('message m_intro text t_intro next %s start %d' % (nxt, start))


def extermination(ms, line):
    intro(ms, line, 'hold')
    hold(ms)


def kill_target(ms, line, target, done_line, escape=None):
    """escape: (x, y, z) the target walks to; its arrival there fails the mission."""
    intro(ms, line, 'w_target')
    ms.text('t_done', done_line)
    ms.raw('wait_dead w_target person %s next m_done' % target)
    ms.raw('message m_done text t_done next win')
    ms.raw('success win', 0)
    if escape:
        ms.text('t_gone', 'The target got away.')
        x, y, z = escape
        ms.raw('wait_arrive w_gone at %.2f %.2f %.2f person %s next m_gone start 1' % (x, y, z, target))
        ms.raw('message m_gone text t_gone next lose')
        ms.raw('failure lose', 0)


def defend(ms, line, ally, seconds, lost_line):
    intro(ms, line, 'w_time')
    ms.raw('wait_time w_time seconds %d next win' % seconds)
    ms.raw('success win', 0)
    ms.text('t_lost', lost_line)
    ms.raw('wait_dead w_ally person %s next m_lost start 1' % ally)
    ms.raw('message m_lost text t_lost next lose')
    ms.raw('failure lose', 0)


def release(ms, line, prisoner, post, at, exit_at):
    """The player reaches the prisoner: it joins the player's side, its guard post is
    cleared so that it walks on to a point that follows the player, and its arrival at
    the exit wins. Its death loses."""
    intro(ms, line, 'w_reach')
    ms.text('t_free', 'Prisoner free. Take him to the exit.')
    ms.text('t_lost', 'The prisoner is dead.')
    ms.raw('wait_arrive w_reach at %.2f %.2f %.2f person me next j_free' % at)
    ms.raw('join_team j_free person %s next c_free' % prisoner)
    ms.raw('clear_action c_free point %s next m_free' % post)
    ms.raw('message m_free text t_free next w_exit')
    ms.raw('wait_arrive w_exit at %.2f %.2f %.2f person %s next win' % (exit_at + (prisoner,)))
    ms.raw('success win', 0)
    ms.raw('wait_dead w_lost person %s next m_lost start 1' % prisoner)
    ms.raw('message m_lost text t_lost next lose')
    ms.raw('failure lose', 0)


def capture(ms, line, drop_at, got_line='Item delivered.'):
    intro(ms, line, 'w_drop')
    ms.text('t_got', got_line)
    ms.raw('wait_delivery w_drop at %.2f %.2f %.2f person me next m_got' % drop_at)
    ms.raw('message m_got text t_got next win')
    ms.raw('success win', 0)


def destroy(ms, line, objects):
    intro(ms, line, 'w_obj0')
    ms.text('t_hit', 'Target destroyed.')
    for i, o in enumerate(objects):
        nxt = 'm_obj%d' % i
        ms.raw('wait_destroyed w_obj%d object %s next %s' % (i, o, nxt))
        ms.raw('message m_obj%d text t_hit next %s' % (i, 'w_obj%d' % (i + 1) if i + 1 < len(objects) else 'win'))
    ms.raw('success win', 0)


def escape(ms, line, exit_at):
    intro(ms, line, 'w_exit')
    ms.raw('wait_arrive w_exit at %.2f %.2f %.2f person me next win' % exit_at)
    ms.raw('success win', 0)
